#include "platform/linux/x11/window_opacity.h"

#include <X11/Xatom.h>

namespace kt::gtk {

namespace {

// The first write after MapNotify; each later one waits twice as long as the one before, up
// to the last.
constexpr unsigned kFirstDelayMs = 50;
constexpr unsigned kLastDelayMs = 800;

}  // namespace

void WriteWindowOpacity(XConnection& connection, Window window, std::uint8_t alpha) {
  // The property scales 0 .. 255 to the whole 32-bit range.
  const long opacity = static_cast<long>(std::uint64_t{alpha} * 0xFFFFFFFFu / 255u);
  XChangeProperty(connection.display(), window, connection.atoms().net_wm_window_opacity,
                  XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&opacity), 1);
}

void MapOpacityWriter::Mapped(Window window, std::uint8_t alpha) {
  Stop();
  window_ = window;
  alpha_ = alpha;
  WriteWindowOpacity(connection_, window_, alpha_);
  connection_.Flush();
  next_delay_ms_ = kFirstDelayMs;
  timer_ = g_timeout_add(next_delay_ms_, OnDue, this);
}

void MapOpacityWriter::Stop() {
  if (timer_ != 0) {
    g_source_remove(timer_);
    timer_ = 0;
  }
}

gboolean MapOpacityWriter::OnDue(gpointer self) {
  auto* writer = static_cast<MapOpacityWriter*>(self);
  WriteWindowOpacity(writer->connection_, writer->window_, writer->alpha_);
  writer->connection_.Flush();
  if (writer->next_delay_ms_ >= kLastDelayMs) {
    writer->timer_ = 0;
    return G_SOURCE_REMOVE;
  }
  writer->next_delay_ms_ *= 2;
  writer->timer_ = g_timeout_add(writer->next_delay_ms_, OnDue, writer);
  return G_SOURCE_REMOVE;
}

}  // namespace kt::gtk
