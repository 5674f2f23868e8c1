cmake_minimum_required(VERSION 3.25)
# Fails when a file of the platform-neutral folders includes anything but the C++ standard
# library, its own folders or a port interface directly under src/platform/.
# Run as: cmake -DSRC_DIR=<src> -DSTAMP=<file> -P check_neutral_includes.cmake
set(kStandardHeaders
  algorithm any array atomic bit bitset cassert cctype cerrno cfloat charconv chrono cinttypes
  climits clocale cmath compare complex concepts condition_variable csignal cstdarg cstddef
  cstdint cstdio cstdlib cstring ctime cwchar cwctype deque exception execution expected
  filesystem format forward_list fstream functional future initializer_list iomanip ios iosfwd
  iostream istream iterator limits list locale map memory memory_resource mutex new numbers
  numeric optional ostream queue random ranges ratio regex scoped_allocator set shared_mutex
  source_location span sstream stack stdexcept stop_token streambuf string string_view
  system_error thread tuple type_traits typeindex typeinfo unordered_map unordered_set utility
  valarray variant vector version)
set(failures "")
foreach(folder core settings ui dialogs)
  file(GLOB_RECURSE files "${SRC_DIR}/${folder}/*.h" "${SRC_DIR}/${folder}/*.cpp")
  foreach(file IN LISTS files)
    file(STRINGS "${file}" includes REGEX "^[ \t]*#[ \t]*include")
    foreach(line IN LISTS includes)
      if(line MATCHES "<([^>]+)>")
        set(header "${CMAKE_MATCH_1}")
        if(NOT header IN_LIST kStandardHeaders)
          list(APPEND failures "${file}: ${line}")
        endif()
      elseif(line MATCHES "\"([^\"]+)\"")
        set(target "${CMAKE_MATCH_1}")
        if(target MATCHES "^platform/" AND NOT target MATCHES "^platform/[^/]+$")
          list(APPEND failures "${file}: ${line}")
        elseif(NOT target MATCHES "^(core|settings|ui|dialogs|platform|assets)/")
          list(APPEND failures "${file}: ${line} (include project headers by their path under src/)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The platform-neutral library may include only standard headers and ports:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
