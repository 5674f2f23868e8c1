/*
 * Gives the probe a monotonic clock, the GStreamer media port and a service loop that turns the
 * default GLib context without blocking, pausing 5 ms between turns.
 */
#include <glib.h>

#include "platform/linux/gstreamer/gst_media_api.h"
#include "tests/media/media_probe.h"

namespace kt::probe {

void SetUpOutput() {}

std::unique_ptr<MediaApi> MakeMediaApi() {
  return std::make_unique<gtk::GstMediaApi>();
}

void Service(int milliseconds) {
  gint64 end = g_get_monotonic_time() + gint64{milliseconds} * 1000;
  while (g_get_monotonic_time() < end) {
    g_main_context_iteration(nullptr, FALSE);
    g_usleep(5000);
  }
}

long long Now() {
  return g_get_monotonic_time() / 1000;
}

}  // namespace kt::probe
