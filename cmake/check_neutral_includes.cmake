cmake_minimum_required(VERSION 3.25)
# Fails when a file of the platform-neutral folders includes anything but the C++ standard
# library, a port interface directly under src/platform/, the built-in assets, or a folder
# that its own folder may depend on: the dependencies run one way, so the libraries form no
# cycle (core never includes ui/, for one).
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
# The folders each folder may include, besides itself, platform/ and assets/.
set(kMayInclude_settings "")
set(kMayInclude_core settings)
set(kMayInclude_toolkit "")
set(kMayInclude_languages "")
set(kMayInclude_dialogs toolkit)
set(kMayInclude_ui core settings dialogs toolkit)
set(kMayInclude_app ui core settings dialogs toolkit)
set(failures "")
foreach(folder core settings toolkit ui dialogs app languages)
  set(allowed ${folder} platform assets ${kMayInclude_${folder}})
  list(JOIN allowed "|" allowed_pattern)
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
        elseif(NOT target MATCHES "^(core|settings|toolkit|ui|dialogs|app|languages|platform|assets)/")
          list(APPEND failures "${file}: ${line} (include project headers by their path under src/)")
        elseif(NOT target MATCHES "^(${allowed_pattern})/")
          list(APPEND failures "${file}: ${line} (${folder}/ may not depend on that folder)")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()
if(failures)
  list(JOIN failures "\n  " text)
  message(FATAL_ERROR "The platform-neutral libraries may include only standard headers, ports and the folders they depend on:\n  ${text}")
endif()
file(TOUCH "${STAMP}")
