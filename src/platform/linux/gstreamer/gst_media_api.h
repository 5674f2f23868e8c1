#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/linux/gstreamer/mci_command.h"
#include "platform/media_api.h"

namespace kt::gtk {

// The media port on Linux: an interpreter of the media control command strings that the
// player sends (see ParseMciCommand), over GStreamer's playbin. "Waveaudio" plays wave files,
// "Sequencer" MIDI files (midiparse and fluiddec with the system's General MIDI sound set),
// "AviVideo" AVI files with the picture in a window of its own. Lengths and positions are in
// milliseconds; modes are "playing", "paused", "stopped" and "not ready" (after a playing
// error). Open, seek and "play ... wait" block as they do on Windows; otherwise the pipelines'
// messages are handled from the GLib main loop of the calling thread. GStreamer is
// initialised on the first open. Not supported: other devices, time formats, "from"/"to" on
// play, notifications, recording.
class GstMediaApi : public MediaApi {
 public:
  GstMediaApi();
  GstMediaApi(const GstMediaApi&) = delete;
  GstMediaApi& operator=(const GstMediaApi&) = delete;
  ~GstMediaApi() override;

  Reply SendCommand(std::string_view command, std::size_t reply_capacity) override;
  int CurrentMinute() override;

  struct Device;

 private:
  uint32_t Open(const MciCommand& command, std::string& reply);
  uint32_t Close(const std::string& device);

  std::map<std::string, std::unique_ptr<Device>> devices_;  // By alias in lower case.
  int next_device_id_ = 1;
};

}  // namespace kt::gtk
