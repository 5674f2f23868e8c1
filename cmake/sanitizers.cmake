add_library(kt_sanitizers INTERFACE)
if(KT_SANITIZE)
  target_compile_options(kt_sanitizers INTERFACE
    -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  target_link_options(kt_sanitizers INTERFACE -fsanitize=address,undefined)
endif()
