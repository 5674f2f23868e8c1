# The common dialogs on GTK 3, with the heap stand-in for global memory.
pkg_check_modules(KT_GTK_DIALOGS REQUIRED IMPORTED_TARGET gtk+-3.0 gtk+-unix-print-3.0 x11)
target_sources(kt_gtk_adapters PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/drawing_area_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/file_filter_list.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk_file_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/gtk_frame_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/heap_memory.cpp
  ${CMAKE_CURRENT_LIST_DIR}/paper_codes.cpp
  ${CMAKE_CURRENT_LIST_DIR}/print_settings_printer.cpp
  ${CMAKE_CURRENT_LIST_DIR}/selection_text.cpp)
target_link_libraries(kt_gtk_adapters PUBLIC PkgConfig::KT_GTK_DIALOGS ${CMAKE_DL_LIBS})
