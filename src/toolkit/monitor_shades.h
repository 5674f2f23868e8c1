#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/window_system.h"

namespace kt::ui {

// The shades over the monitors that a maximised form does not cover: while the rest screen
// shows on the primary monitor, no other monitor can be used. The form's own monitor is the
// primary one at the moment of covering, and it stays the same until the shades go, whatever
// the layout does meanwhile; every monitor that does not overlap it gets a shade. A layout that
// cannot be read leaves every monitor but the form's own unshaded.
class MonitorShades {
 public:
  explicit MonitorShades(WindowSystem& windows) : windows_(windows) {}
  MonitorShades(const MonitorShades&) = delete;
  MonitorShades& operator=(const MonitorShades&) = delete;
  ~MonitorShades();

  // Shades every monitor but the primary one, with the form's opacity, and follows changes of
  // the layout until Uncover. Nothing happens while they show already.
  void Cover(std::uint8_t alpha);
  // Takes every shade away and stops following the layout.
  void Uncover();
  bool covering() const { return covering_; }

 private:
  struct Shade {
    MonitorArea area;
    std::unique_ptr<ShadeWindow> window;
  };
  // Brings the shades in line with the monitors now: shades whose monitor is gone or changed
  // go, new monitors get one, the others are left as they are.
  void Follow();

  WindowSystem& windows_;
  bool covering_ = false;
  std::uint8_t alpha_ = 255;
  std::optional<MonitorArea> form_monitor_;  // none: the layout could not be read at the start
  std::vector<Shade> shades_;
};

}  // namespace kt::ui
