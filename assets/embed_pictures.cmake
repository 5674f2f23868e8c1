cmake_minimum_required(VERSION 3.25)
# Writes a C++ source that holds every PNG file of a folder as a byte array, named after the
# file, with the width and height read from the file's header.
# Run as: cmake -DPNG_DIR=<folder> -DOUTPUT=<file.cpp> -P embed_pictures.cmake
file(GLOB pictures RELATIVE "${PNG_DIR}" "${PNG_DIR}/*.png")
list(SORT pictures)
if(NOT pictures)
  message(FATAL_ERROR "No pictures in ${PNG_DIR}")
endif()

set(arrays "")
set(table "")
foreach(file IN LISTS pictures)
  string(REGEX REPLACE "\\.png$" "" name "${file}")
  if(NOT name MATCHES "^[A-Za-z][A-Za-z0-9_]*$")
    message(FATAL_ERROR "${file}: a picture's name must be an identifier")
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
  set(array "kPng${initial}${rest}")

  # Sixteen bytes to a line keeps the generated file readable in a debugger.
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${hex}")
  string(REGEX REPLACE "((0x..,){16})" "\\1\n    " bytes "${bytes}")
  string(APPEND arrays "constexpr std::uint8_t ${array}[] = {\n    ${bytes}};\n\n")
  string(APPEND table "    {\"${name}\", ${width}, ${height}, ${array}},\n")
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
