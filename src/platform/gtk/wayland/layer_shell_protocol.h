#pragma once

// The layer shell's client code, made by wayland-scanner. Its get_layer_surface request
// names an argument `namespace`, a C++ keyword, which is renamed for the header alone.
#include <wayland-client.h>

#define namespace namespace_
#include "wlr-layer-shell-unstable-v1-client-protocol.h"
#undef namespace
