#pragma once

// The layer shell's client code, made by wayland-scanner. Its get_layer_surface request
// names an argument `namespace`, a C++ keyword, which is renamed for the header alone.
#include <wayland-client.h>

// clang (clang-tidy's compiler) warns of a macro that hides a keyword; here that is the point.
#ifdef __clang__
#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Wkeyword-macro"
#endif
#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
#ifdef __clang__
#pragma clang diagnostic pop
#endif
