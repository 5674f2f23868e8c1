#include "platform/linux/gstreamer/gst_media_api.h"

#include <gst/gst.h>
#include <gtest/gtest.h>

#include <string>

namespace kt::gtk {
namespace {

// Everything here is refused before a device exists, so GStreamer must stay uninitialised:
// it is loaded only when something is really opened.
TEST(GstMediaApi, RefusesWithoutStartingGStreamer) {
  GstMediaApi media;
  struct Case {
    std::string command;
    uint32_t error;
  };
  const std::string fixtures = KT_FIXTURES_DIR;
  const Case cases[] = {
      {"Frobnicate wav7", mci::kUnrecognizedCommand},
      {"Status nosuch7 mode", mci::kInvalidDeviceName},
      {"Play wav7", mci::kInvalidDeviceName},
      {"Seek  to 5", mci::kInvalidDeviceName},  // A seek with no alias names no device.
      {"Status nosuch7 volume", mci::kInvalidDeviceName},
      {"Close nosuch7", mci::kInvalidDeviceName},
      {"Close all", mci::kOk},
      {"Open \"" + fixtures + "/gone 不存在.wav\" ALIAS wav7 TYPE Waveaudio wait",
       mci::kFileNotFound},
      {"Open " + fixtures + " ALIAS wav7 TYPE Waveaudio wait", mci::kFileNotFound},
      {"Open " + fixtures + "/media/arpeggio.mid ALIAS mid7 TYPE Cdaudio wait",
       mci::kInvalidDeviceName},
      {"Open " + fixtures + "/media/arpeggio.mid ALIAS all TYPE Sequencer wait",
       mci::kInvalidDeviceName},
  };
  for (const Case& c : cases) {
    MediaApi::Reply reply = media.SendCommand(c.command, 255);
    EXPECT_EQ(reply.error, c.error) << c.command;
    EXPECT_EQ(reply.text, "") << c.command;
  }
  EXPECT_FALSE(gst_is_initialized());
}

}  // namespace
}  // namespace kt::gtk
