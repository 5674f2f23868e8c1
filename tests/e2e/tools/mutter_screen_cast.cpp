// Takes pictures of what mutter (GNOME's compositor) draws, through its own screen cast: a
// ScreenCast session on the session bus records one monitor, and the PipeWire stream that mutter
// offers for it is read with GStreamer. Each line read from standard input names a PNG file: the
// latest frame is written there, and "ok" is written to standard output. "ready" comes once the
// stream runs. The session lives as long as this process.
// Usage: kt_mutter_screen_cast [CONNECTOR]   (no connector: the primary monitor)

#include <cairo.h>
#include <gio/gio.h>
#include <gst/gst.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

namespace {

constexpr char kService[] = "org.gnome.Mutter.ScreenCast";
constexpr char kSessionInterface[] = "org.gnome.Mutter.ScreenCast.Session";

bool Call(GDBusConnection* bus,
          const char* path,
          const char* interface,
          const char* method,
          GVariant* parameters,
          GVariant** reply) {
  GError* error = nullptr;
  GVariant* result =
      g_dbus_connection_call_sync(bus, kService, path, interface, method, parameters, nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (result == nullptr) {
    std::fprintf(stderr, "kt_mutter_screen_cast: %s: %s\n", method, error->message);
    g_error_free(error);
    return false;
  }
  if (reply != nullptr) {
    *reply = result;
  } else {
    g_variant_unref(result);
  }
  return true;
}

struct StreamWait {
  GMainLoop* loop;
  std::uint32_t node = 0;
  bool added = false;
};

void OnStreamAdded(GDBusConnection*,
                   const gchar*,
                   const gchar*,
                   const gchar*,
                   const gchar*,
                   GVariant* parameters,
                   gpointer data) {
  auto* wait = static_cast<StreamWait*>(data);
  g_variant_get(parameters, "(u)", &wait->node);
  wait->added = true;
  g_main_loop_quit(wait->loop);
}

gboolean OnStreamOverdue(gpointer data) {
  g_main_loop_quit(static_cast<StreamWait*>(data)->loop);
  return G_SOURCE_REMOVE;
}

// The stream's node once mutter has started recording, or nothing within 20 s.
bool StartRecording(GDBusConnection* bus, const std::string& connector, std::uint32_t& node) {
  GVariant* reply = nullptr;
  if (!Call(bus, "/org/gnome/Mutter/ScreenCast", "org.gnome.Mutter.ScreenCast", "CreateSession",
            g_variant_new_parsed("(@a{sv} {},)"), &reply)) {
    return false;
  }
  const gchar* path = nullptr;
  g_variant_get(reply, "(&o)", &path);
  const std::string session = path;
  g_variant_unref(reply);
  // Cursor mode 0: the pointer is left out of the pictures.
  GVariantBuilder properties;
  g_variant_builder_init(&properties, G_VARIANT_TYPE_VARDICT);
  g_variant_builder_add(&properties, "{sv}", "cursor-mode", g_variant_new_uint32(0));
  if (!Call(bus, session.c_str(), kSessionInterface, "RecordMonitor",
            g_variant_new("(sa{sv})", connector.c_str(), &properties), &reply)) {
    return false;
  }
  g_variant_get(reply, "(&o)", &path);
  const std::string stream = path;
  g_variant_unref(reply);

  StreamWait wait{g_main_loop_new(nullptr, FALSE)};
  const guint subscription = g_dbus_connection_signal_subscribe(
      bus, kService, "org.gnome.Mutter.ScreenCast.Stream", "PipeWireStreamAdded", stream.c_str(),
      nullptr, G_DBUS_SIGNAL_FLAGS_NONE, OnStreamAdded, &wait, nullptr);
  const bool started = Call(bus, session.c_str(), kSessionInterface, "Start", nullptr, nullptr);
  if (started) {
    const guint overdue = g_timeout_add_seconds(20, OnStreamOverdue, &wait);
    g_main_loop_run(wait.loop);
    if (wait.added) {
      g_source_remove(overdue);
    }
  }
  g_dbus_connection_signal_unsubscribe(bus, subscription);
  g_main_loop_unref(wait.loop);
  node = wait.node;
  if (started && !wait.added) {
    std::fprintf(stderr, "kt_mutter_screen_cast: mutter offered no stream within 20 s\n");
  }
  return wait.added;
}

// Writes the sink's latest frame (BGRx, as the caps ask) as a PNG; waits up to 10 s for the
// first frame.
bool WriteLatestFrame(GstElement* sink, const std::string& file) {
  GstSample* sample = nullptr;
  for (int tries = 0; sample == nullptr && tries < 200; ++tries) {
    g_object_get(sink, "last-sample", &sample, nullptr);
    if (sample == nullptr) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  if (sample == nullptr) {
    std::fprintf(stderr, "kt_mutter_screen_cast: no frame came\n");
    return false;
  }
  const GstStructure* caps = gst_caps_get_structure(gst_sample_get_caps(sample), 0);
  int width = 0;
  int height = 0;
  gst_structure_get_int(caps, "width", &width);
  gst_structure_get_int(caps, "height", &height);
  GstMapInfo map{};
  GstBuffer* buffer = gst_sample_get_buffer(sample);
  bool written = false;
  if (width > 0 && height > 0 && gst_buffer_map(buffer, &map, GST_MAP_READ)) {
    // GStreamer's rows of 4-byte pixels are packed, as Cairo's RGB24 rows are; both hold
    // B, G, R, x in memory on this little-endian machine.
    const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_RGB24, width);
    const auto row_bytes = static_cast<std::size_t>(width) * 4;
    if (map.size >= row_bytes * static_cast<std::size_t>(height)) {
      cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
      cairo_surface_flush(surface);
      unsigned char* pixels = cairo_image_surface_get_data(surface);
      for (int y = 0; y < height; ++y) {
        std::memcpy(pixels + static_cast<std::size_t>(y) * static_cast<std::size_t>(stride),
                    map.data + static_cast<std::size_t>(y) * row_bytes, row_bytes);
      }
      cairo_surface_mark_dirty(surface);
      written = cairo_surface_write_to_png(surface, file.c_str()) == CAIRO_STATUS_SUCCESS;
      cairo_surface_destroy(surface);
    }
    gst_buffer_unmap(buffer, &map);
  }
  gst_sample_unref(sample);
  if (!written) {
    std::fprintf(stderr, "kt_mutter_screen_cast: could not write %s\n", file.c_str());
  }
  return written;
}

}  // namespace

int main(int argc, char** argv) {
  gst_init(&argc, &argv);
  const std::string connector = argc > 1 ? argv[1] : "";
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "kt_mutter_screen_cast: no session bus: %s\n", error->message);
    return 1;
  }
  std::uint32_t node = 0;
  if (!StartRecording(bus, connector, node)) {
    return 1;
  }
  // mutter sends a frame when what it draws changes; the sink keeps the latest one.
  const std::string description =
      "pipewiresrc path=" + std::to_string(node) +
      " always-copy=true ! videoconvert ! video/x-raw,format=BGRx ! fakesink name=sink sync=false";
  GstElement* pipeline = gst_parse_launch(description.c_str(), &error);
  if (pipeline == nullptr) {
    std::fprintf(stderr, "kt_mutter_screen_cast: %s\n", error->message);
    return 1;
  }
  GstElement* sink = gst_bin_get_by_name(GST_BIN(pipeline), "sink");
  g_object_set(sink, "enable-last-sample", TRUE, nullptr);
  gst_element_set_state(pipeline, GST_STATE_PLAYING);
  std::cout << "ready" << std::endl;
  std::string line;
  int status = 0;
  while (std::getline(std::cin, line)) {
    if (!WriteLatestFrame(sink, line)) {
      status = 1;
      break;
    }
    std::cout << "ok" << std::endl;
  }
  gst_element_set_state(pipeline, GST_STATE_NULL);
  gst_object_unref(sink);
  gst_object_unref(pipeline);
  return status;
}
