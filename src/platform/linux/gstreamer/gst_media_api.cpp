// Implements the media port on Linux with GStreamer. Each open device is one playbin,
// prerolled (paused) when opened so that its length is known and bad files are refused at
// once. A stopped device stays paused where it stopped, and plays on from there; a device
// that has played to its end is taken down to READY, which releases the audio output, and
// playing it again does nothing until it is sought back, as with the Windows drivers.
// Nothing is ever handed to a shell: a file name reaches GStreamer only as a file URI.

#include "platform/linux/gstreamer/gst_media_api.h"

#include <glib.h>
#include <gst/gst.h>

#include <algorithm>
#include <atomic>
#include <utility>

namespace kt::gtk {
namespace {

enum class Kind { kWave, kMidi, kVideo };
enum class Mode { kStopped, kPlaying, kPaused, kNotReady };

// playbin's "flags" bits (GstPlayFlags, which GStreamer does not export in a header).
constexpr guint kPlayVideo = 0x1;
constexpr guint kPlayAudio = 0x2;
constexpr guint kPlaySoftVolume = 0x10;
constexpr guint kPlayDeinterlace = 0x200;

// fluiddec's own default gain is far quieter than wave files at full scale.
constexpr double kMidiGain = 1.0;

// How long an open or a seek may take to have data ready before the device gives up.
constexpr GstClockTime kPrerollTimeout = 10 * GST_SECOND;

const char* DemuxerFor(Kind kind) {
  switch (kind) {
    case Kind::kWave:
      return "wavparse";
    case Kind::kMidi:
      return "midiparse";
    case Kind::kVideo:
      return "avidemux";
  }
  return "";
}

int64_t ToMilliseconds(gint64 nanoseconds) {
  return nanoseconds / static_cast<gint64>(GST_MSECOND);
}

}  // namespace

struct GstMediaApi::Device {
  Device() = default;
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;
  ~Device() {
    if (watch != 0) {
      g_source_remove(watch);
    }
    if (bus != nullptr) {
      gst_object_unref(bus);
    }
    if (playbin != nullptr) {
      gst_element_set_state(playbin, GST_STATE_NULL);
      gst_object_unref(playbin);
    }
  }

  Kind kind = Kind::kWave;
  GstElement* playbin = nullptr;
  GstBus* bus = nullptr;
  guint watch = 0;
  Mode mode = Mode::kStopped;
  int64_t length_ms = 0;
  int64_t position_ms = 0;  // Where the device stands while it has no data ready.
  bool prerolled = false;   // Paused or playing, with data in the sinks.
  bool at_end = false;
  // Set from GStreamer's streaming threads while the device prerolls.
  std::atomic<bool> demuxer_seen{false};
};

namespace {

using Device = GstMediaApi::Device;

void OnDeepElementAdded(GstBin*, GstBin*, GstElement* element, gpointer data) {
  auto* device = static_cast<Device*>(data);
  GstElementFactory* factory = gst_element_get_factory(element);
  if (factory == nullptr) {
    return;
  }
  const gchar* name = gst_plugin_feature_get_name(GST_PLUGIN_FEATURE(factory));
  if (g_strcmp0(name, DemuxerFor(device->kind)) == 0) {
    device->demuxer_seen = true;
  }
  if (g_strcmp0(name, "fluiddec") == 0) {
    GParamSpec* gain = g_object_class_find_property(G_OBJECT_GET_CLASS(element), "synth-gain");
    if (gain != nullptr && G_PARAM_SPEC_VALUE_TYPE(gain) == G_TYPE_DOUBLE) {
      g_object_set(element, "synth-gain", kMidiGain, nullptr);
    }
  }
}

void HandleMessage(Device& device, GstMessage* message) {
  switch (GST_MESSAGE_TYPE(message)) {
    case GST_MESSAGE_EOS:
      if (device.mode == Mode::kPlaying) {
        gst_element_set_state(device.playbin, GST_STATE_READY);
        device.mode = Mode::kStopped;
        device.prerolled = false;
        device.at_end = true;
        device.position_ms = device.length_ms;
      }
      break;
    case GST_MESSAGE_ERROR:
      gst_element_set_state(device.playbin, GST_STATE_NULL);
      device.mode = Mode::kNotReady;
      device.prerolled = false;
      break;
    default:
      break;
  }
}

gboolean OnBusMessage(GstBus*, GstMessage* message, gpointer data) {
  HandleMessage(*static_cast<Device*>(data), message);
  return G_SOURCE_CONTINUE;
}

// Handles what the pipeline has posted since the main loop last ran, so that a command never
// acts on a state the device has already left.
void Drain(Device& device) {
  while (GstMessage* message = gst_bus_pop_filtered(
             device.bus, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR))) {
    HandleMessage(device, message);
    gst_message_unref(message);
  }
}

bool WaitForPreroll(Device& device) {
  GstStateChangeReturn result =
      gst_element_get_state(device.playbin, nullptr, nullptr, kPrerollTimeout);
  return result == GST_STATE_CHANGE_SUCCESS || result == GST_STATE_CHANGE_NO_PREROLL;
}

bool SeekPipeline(Device& device, int64_t ms) {
  if (!gst_element_seek_simple(
          device.playbin, GST_FORMAT_TIME,
          static_cast<GstSeekFlags>(GST_SEEK_FLAG_FLUSH | GST_SEEK_FLAG_ACCURATE),
          static_cast<gint64>(ms) * static_cast<gint64>(GST_MSECOND))) {
    return false;
  }
  return WaitForPreroll(device);
}

// Paused at position_ms with data ready.
bool Prepare(Device& device) {
  if (device.prerolled) {
    return true;
  }
  if (gst_element_set_state(device.playbin, GST_STATE_PAUSED) == GST_STATE_CHANGE_FAILURE ||
      !WaitForPreroll(device)) {
    return false;
  }
  if (device.position_ms > 0 && !SeekPipeline(device, device.position_ms)) {
    return false;
  }
  device.prerolled = true;
  return true;
}

int64_t LivePosition(Device& device) {
  gint64 position = 0;
  if (device.prerolled && gst_element_query_position(device.playbin, GST_FORMAT_TIME, &position)) {
    int64_t ms = std::max<int64_t>(0, ToMilliseconds(position));
    return device.length_ms > 0 ? std::min(ms, device.length_ms) : ms;
  }
  return device.position_ms;
}

void BreakDown(Device& device) {
  gst_element_set_state(device.playbin, GST_STATE_NULL);
  device.mode = Mode::kNotReady;
  device.prerolled = false;
}

uint32_t WaitForEnd(Device& device) {
  // Generous: playing can run slower than the clock, but a stalled output must not hang us.
  int64_t remaining = std::max<int64_t>(0, device.length_ms - LivePosition(device));
  GstClockTime timeout = static_cast<GstClockTime>(2 * remaining + 10000) * GST_MSECOND;
  GstMessage* message = gst_bus_timed_pop_filtered(
      device.bus, timeout, static_cast<GstMessageType>(GST_MESSAGE_EOS | GST_MESSAGE_ERROR));
  if (message == nullptr) {
    BreakDown(device);
    return mci::kDeviceNotReady;
  }
  HandleMessage(device, message);
  gst_message_unref(message);
  return device.mode == Mode::kNotReady ? mci::kHardware : mci::kOk;
}

uint32_t Play(Device& device, bool wait) {
  if (device.mode == Mode::kNotReady) {
    return mci::kDeviceNotReady;
  }
  if (device.mode != Mode::kPlaying) {
    if (device.at_end) {
      return mci::kOk;
    }
    if (!Prepare(device) ||
        gst_element_set_state(device.playbin, GST_STATE_PLAYING) == GST_STATE_CHANGE_FAILURE) {
      BreakDown(device);
      return mci::kHardware;
    }
    device.mode = Mode::kPlaying;
  }
  return wait ? WaitForEnd(device) : mci::kOk;
}

uint32_t Pause(Device& device) {
  switch (device.mode) {
    case Mode::kPlaying:
      device.position_ms = LivePosition(device);
      gst_element_set_state(device.playbin, GST_STATE_PAUSED);
      device.mode = Mode::kPaused;
      return mci::kOk;
    case Mode::kPaused:
      return mci::kOk;
    case Mode::kStopped:
      return mci::kNonapplicableFunction;
    case Mode::kNotReady:
      return mci::kDeviceNotReady;
  }
  return mci::kOk;
}

uint32_t Stop(Device& device) {
  if (device.mode == Mode::kPlaying || device.mode == Mode::kPaused) {
    device.position_ms = LivePosition(device);
    gst_element_set_state(device.playbin, GST_STATE_PAUSED);
    device.mode = Mode::kStopped;
  }
  return mci::kOk;
}

uint32_t Seek(Device& device, const MciCommand& command) {
  if (device.mode == Mode::kNotReady) {
    return mci::kDeviceNotReady;
  }
  int64_t target = command.seek_target == MciSeekTarget::kStart ? 0
                   : command.seek_target == MciSeekTarget::kEnd ? device.length_ms
                                                                : command.seek_ms;
  if (target > device.length_ms) {
    return mci::kOutOfRange;
  }
  if (device.mode == Mode::kPlaying) {
    gst_element_set_state(device.playbin, GST_STATE_PAUSED);
  }
  device.mode = Mode::kStopped;
  device.position_ms = target;
  device.at_end = device.length_ms > 0 && target == device.length_ms;
  if (device.at_end) {
    gst_element_set_state(device.playbin, GST_STATE_READY);
    device.prerolled = false;
    return mci::kOk;
  }
  bool ready = device.prerolled ? SeekPipeline(device, target) : Prepare(device);
  if (!ready) {
    BreakDown(device);
    return mci::kHardware;
  }
  return mci::kOk;
}

std::string ModeName(Mode mode) {
  switch (mode) {
    case Mode::kPlaying:
      return "playing";
    case Mode::kPaused:
      return "paused";
    case Mode::kStopped:
      return "stopped";
    case Mode::kNotReady:
      return "not ready";
  }
  return "";
}

}  // namespace

GstMediaApi::GstMediaApi() = default;

GstMediaApi::~GstMediaApi() = default;

MediaApi::Reply GstMediaApi::SendCommand(std::string_view text, std::size_t reply_capacity) {
  Reply reply;
  MciParse parse = ParseMciCommand(text);
  const MciCommand& command = parse.command;
  if (parse.error != mci::kOk) {
    // As on Windows, a device that is not open is named before any fault of the rest.
    bool unknown_device = command.verb != MciVerb::kOpen && !command.device.empty() &&
                          MciLower(command.device) != "all" &&
                          devices_.count(MciLower(command.device)) == 0;
    reply.error = unknown_device ? mci::kInvalidDeviceName : parse.error;
    return reply;
  }
  std::string answer;
  if (command.verb == MciVerb::kOpen) {
    reply.error = Open(command, answer);
  } else if (command.verb == MciVerb::kClose) {
    reply.error = Close(command.device);
  } else {
    auto it = devices_.find(MciLower(command.device));
    if (it == devices_.end()) {
      reply.error = mci::kInvalidDeviceName;
      return reply;
    }
    Device& device = *it->second;
    Drain(device);
    switch (command.verb) {
      case MciVerb::kPlay:
        reply.error = Play(device, command.wait);
        break;
      case MciVerb::kPause:
        reply.error = Pause(device);
        break;
      case MciVerb::kStop:
        reply.error = Stop(device);
        break;
      case MciVerb::kSeek:
        reply.error = Seek(device, command);
        break;
      case MciVerb::kStatus:
        answer = command.item == MciStatusItem::kMode     ? ModeName(device.mode)
                 : command.item == MciStatusItem::kLength ? std::to_string(device.length_ms)
                                                          : std::to_string(LivePosition(device));
        break;
      case MciVerb::kOpen:
      case MciVerb::kClose:
        break;
    }
  }
  if (reply.error == mci::kOk && reply_capacity > 0) {
    if (answer.size() + 1 > reply_capacity) {
      reply.error = mci::kParamOverflow;
    } else {
      reply.text = std::move(answer);
    }
  }
  return reply;
}

int GstMediaApi::CurrentMinute() {
  GDateTime* now = g_date_time_new_now_local();
  int minute = g_date_time_get_minute(now);
  g_date_time_unref(now);
  return minute;
}

uint32_t GstMediaApi::Open(const MciCommand& command, std::string& reply) {
  std::string key = MciLower(command.device);
  if (key == "all") {
    return mci::kInvalidDeviceName;
  }
  if (devices_.count(key) != 0) {
    return mci::kDuplicateAlias;
  }
  std::string type = MciLower(command.type);
  Kind kind;
  if (type == "waveaudio") {
    kind = Kind::kWave;
  } else if (type == "sequencer") {
    kind = Kind::kMidi;
  } else if (type == "avivideo") {
    kind = Kind::kVideo;
  } else {
    return mci::kInvalidDeviceName;
  }
  if (!g_file_test(command.file.c_str(), G_FILE_TEST_IS_REGULAR)) {
    return mci::kFileNotFound;
  }
  if (!gst_is_initialized()) {
    GError* error = nullptr;
    if (!gst_init_check(nullptr, nullptr, &error)) {
      g_clear_error(&error);
      return mci::kCannotLoadDriver;
    }
  }

  auto device = std::make_unique<Device>();
  device->kind = kind;
  GstElement* playbin = gst_element_factory_make("playbin", nullptr);
  if (playbin == nullptr) {
    return mci::kCannotLoadDriver;
  }
  device->playbin = GST_ELEMENT(gst_object_ref_sink(playbin));
  gchar* uri = gst_filename_to_uri(command.file.c_str(), nullptr);
  if (uri == nullptr) {
    return mci::kFileNotFound;
  }
  guint flags = kind == Kind::kVideo ? kPlayVideo | kPlayAudio | kPlaySoftVolume | kPlayDeinterlace
                                     : kPlayAudio | kPlaySoftVolume;
  g_object_set(device->playbin, "uri", uri, "flags", flags, nullptr);
  g_free(uri);
  g_signal_connect(device->playbin, "deep-element-added", G_CALLBACK(OnDeepElementAdded),
                   device.get());
  device->bus = gst_element_get_bus(device->playbin);

  if (!Prepare(*device) || !device->demuxer_seen) {
    return mci::kInvalidFile;
  }
  gint64 duration = 0;
  if (gst_element_query_duration(device->playbin, GST_FORMAT_TIME, &duration) && duration > 0) {
    device->length_ms = ToMilliseconds(duration);
  }
  // Messages posted while prerolling concern nothing that is left to do.
  gst_bus_set_flushing(device->bus, TRUE);
  gst_bus_set_flushing(device->bus, FALSE);
  device->watch = gst_bus_add_watch(device->bus, OnBusMessage, device.get());
  reply = std::to_string(next_device_id_++);
  devices_[key] = std::move(device);
  return mci::kOk;
}

uint32_t GstMediaApi::Close(const std::string& name) {
  std::string key = MciLower(name);
  if (key == "all") {
    devices_.clear();
    return mci::kOk;
  }
  auto it = devices_.find(key);
  if (it == devices_.end()) {
    return mci::kInvalidDeviceName;
  }
  devices_.erase(it);
  return mci::kOk;
}

}  // namespace kt::gtk
