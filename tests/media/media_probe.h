#pragma once

#include <memory>

#include "platform/media_api.h"

namespace kt::probe {

// What the probe needs of the platform it runs on.
// Makes stdout carry the probe's lines byte for byte.
void SetUpOutput();
std::unique_ptr<MediaApi> MakeMediaApi();
// Lets the platform deliver what it has to for this many milliseconds (the GLib main loop on
// Linux, the message queue on Windows).
void Service(int milliseconds);
// Milliseconds on a monotonic clock.
long long Now();

}  // namespace kt::probe
