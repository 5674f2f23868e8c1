cmake_minimum_required(VERSION 3.25)
# Writes a C++ source that holds every PNG file of a folder as a byte array, named after the
# file, with the width and height read from the file's header: the source set in the folder
# itself, and a language's set (its pictures whose texts it words otherwise) in a subfolder
# named after the language's catalogue ("en", "zh_TW").
# Run as: cmake -DPNG_DIR=<folder> -DOUTPUT=<file.cpp> -P embed_pictures.cmake
# The source set first, then each language's, each by name: the table is sorted by language and
# name.
file(GLOB pictures RELATIVE "${PNG_DIR}" "${PNG_DIR}/*.png")
file(GLOB language_pictures RELATIVE "${PNG_DIR}" "${PNG_DIR}/*/*.png")
list(SORT pictures)
list(SORT language_pictures)
list(APPEND pictures ${language_pictures})
if(NOT pictures)
  message(FATAL_ERROR "No pictures in ${PNG_DIR}")
endif()

set(arrays "")
set(table "")
foreach(file IN LISTS pictures)
  set(language "")
  set(name "${file}")
  if(file MATCHES "^([^/]+)/(.+)$")
    set(language "${CMAKE_MATCH_1}")
    set(name "${CMAKE_MATCH_2}")
  endif()
  string(REGEX REPLACE "\\.png$" "" name "${name}")
  if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${file}: a picture's name must be an identifier")
  endif()
  if(NOT language MATCHES "^([A-Za-z][A-Za-z0-9_]*)?$")
    message(FATAL_ERROR "${file}: a language's folder must be named like a catalogue")
  endif()
  if(language AND NOT EXISTS "${PNG_DIR}/${name}.png")
    message(FATAL_ERROR "${file}: the language's picture has no source picture ${name}.png")
  endif()
  file(READ "${PNG_DIR}/${file}" hex HEX)
  string(LENGTH "${hex}" hex_length)
  # Signature (8 bytes), then the IHDR chunk: length (4), type (4), width (4), height (4).
  if(hex_length LESS 66)
    message(FATAL_ERROR "${file}: too short for a PNG file")
  endif()
  string(SUBSTRING "${hex}" 0 16 signature)
  string(SUBSTRING "${hex}" 24 8 first_chunk)
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT first_chunk STREQUAL "49484452")
    message(FATAL_ERROR "${file}: not a PNG file")
  endif()
  string(SUBSTRING "${hex}" 32 8 width_hex)
  string(SUBSTRING "${hex}" 40 8 height_hex)
  math(EXPR width "0x${width_hex}" OUTPUT_FORMAT DECIMAL)
  math(EXPR height "0x${height_hex}" OUTPUT_FORMAT DECIMAL)

  string(SUBSTRING "${name}" 0 1 initial)
  string(SUBSTRING "${name}" 1 -1 rest)
  string(TOUPPER "${initial}" initial)
  string(REPLACE "_" "" language_part "${language}")
  set(array "kPng${language_part}${initial}${rest}")

  # Sixteen bytes to a line keeps the generated file readable in a debugger.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "constexpr std::uint8_t ${array}[] = {\n    ${bytes}};\n\n")
  string(APPEND table "    {\"${name}\", \"${language}\", ${width}, ${height}, ${array}},\n")
endforeach()

file(CONFIGURE OUTPUT "${OUTPUT}" CONTENT [=[
// Generated at build time from assets/png by embed_pictures.cmake; edit the SVG sources and
// run assets/render.sh instead.

#include <cstdint>
#include <span>

#include "assets/builtin_pictures.h"

namespace kt::assets {
namespace {

@arrays@constexpr BuiltinPicture kPictures[] = {
@table@};

}  // namespace

std::span<const BuiltinPicture> AllBuiltinPictures() {
  return kPictures;
}

}  // namespace kt::assets
]=] @ONLY)
