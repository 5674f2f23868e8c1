# The rest screen as a layer-shell overlay on Wayland compositors that offer one (sway and
# the other wlroots compositors, KDE): libwayland-client, and the protocols' client code made
# at build time by wayland-scanner from the XML that Debian ships (wayland-protocols for the
# standard ones; the wlr layer shell comes with the wlr-protocols set inside the Rust
# wayland-protocols crate package, the one Debian 12 package that installs it).
pkg_check_modules(KT_WAYLAND REQUIRED IMPORTED_TARGET wayland-client wayland-cursor)
pkg_get_variable(KT_WAYLAND_PROTOCOLS_DIR wayland-protocols pkgdatadir)
pkg_get_variable(KT_WAYLAND_SCANNER wayland-scanner wayland_scanner)
file(GLOB kt_layer_shell_xml
  /usr/share/wlr-protocols/unstable/wlr-layer-shell-unstable-v1.xml
  /usr/share/cargo/registry/wayland-protocols-*/wlr-protocols/unstable/wlr-layer-shell-unstable-v1.xml)
if(NOT kt_layer_shell_xml)
  message(FATAL_ERROR "wlr-layer-shell-unstable-v1.xml not found: install librust-wayland-protocols-dev")
endif()
list(GET kt_layer_shell_xml 0 kt_layer_shell_xml)

set(kt_wayland_generated ${CMAKE_CURRENT_BINARY_DIR}/wayland-protocols)
file(MAKE_DIRECTORY ${kt_wayland_generated})
set(kt_wayland_protocol_sources)
foreach(protocol IN ITEMS
    "xdg-shell|${KT_WAYLAND_PROTOCOLS_DIR}/stable/xdg-shell/xdg-shell.xml"
    "wlr-layer-shell-unstable-v1|${kt_layer_shell_xml}"
    "xdg-output-unstable-v1|${KT_WAYLAND_PROTOCOLS_DIR}/unstable/xdg-output/xdg-output-unstable-v1.xml"
    "keyboard-shortcuts-inhibit-unstable-v1|${KT_WAYLAND_PROTOCOLS_DIR}/unstable/keyboard-shortcuts-inhibit/keyboard-shortcuts-inhibit-unstable-v1.xml")
  string(REPLACE "|" ";" protocol "${protocol}")
  list(GET protocol 0 name)
  list(GET protocol 1 xml)
  add_custom_command(
    OUTPUT ${kt_wayland_generated}/${name}-client-protocol.h ${kt_wayland_generated}/${name}-protocol.c
    COMMAND ${KT_WAYLAND_SCANNER} client-header ${xml} ${kt_wayland_generated}/${name}-client-protocol.h
    COMMAND ${KT_WAYLAND_SCANNER} private-code ${xml} ${kt_wayland_generated}/${name}-protocol.c
    DEPENDS ${xml}
    COMMENT "wayland-scanner: ${name}")
  list(APPEND kt_wayland_protocol_sources
    ${kt_wayland_generated}/${name}-client-protocol.h ${kt_wayland_generated}/${name}-protocol.c)
endforeach()
# The generated code is the scanner's, not ours: it builds without the project's warnings.
add_library(kt_wayland_protocols STATIC ${kt_wayland_protocol_sources})
target_include_directories(kt_wayland_protocols SYSTEM PUBLIC ${kt_wayland_generated})
target_link_libraries(kt_wayland_protocols PUBLIC PkgConfig::KT_WAYLAND)

target_sources(kt_gtk_adapters PRIVATE
  wayland/layer_form_window.cpp wayland/layer_shade.cpp wayland/layer_surface.cpp wayland/layer_window_system.cpp
  wayland/wayland_connection.cpp wayland/wayland_session.cpp)
target_link_libraries(kt_gtk_adapters PRIVATE kt_wayland_protocols)
