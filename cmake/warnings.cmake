# Every target of the project links kt_warnings; toolkit and system headers come in as SYSTEM
# include directories, so these flags judge only our own code.
add_library(kt_warnings INTERFACE)
target_compile_options(kt_warnings INTERFACE
  -Wall -Wextra -Wpedantic -Wshadow -Wconversion -Werror)
