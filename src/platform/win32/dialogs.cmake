# The common dialogs and global memory.
target_sources(kt_win32_adapters PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/child_frame_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/global_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/win32_dialogs.cpp)
target_link_libraries(kt_win32_adapters PUBLIC comdlg32 oleaut32 ole32 gdi32 user32)
