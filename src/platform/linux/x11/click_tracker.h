#pragma once

#include <cstdint>
#include <optional>

namespace kt::gtk {

// Turns X's bare button presses and releases into clicks and double clicks, since X itself
// knows no double click. Times are the server's milliseconds from the events; positions are
// device pixels. The double-click time and distance are GTK's defaults (400 ms, 5 pixels).
class ClickTracker {
 public:
  static constexpr std::uint32_t kDoubleClickMilliseconds = 400;
  static constexpr int kDoubleClickDistance = 5;

  enum class Press { kFirst, kDouble };
  struct Click {
    unsigned button;
    int x;
    int y;
  };

  // A press: a double click when it is the second press of the same button, soon enough and
  // near enough after a first press; that press and its release then make no click.
  Press OnPress(unsigned button, int x, int y, std::uint32_t time_ms);
  // A release: a click at the press's spot when it ends a first press of the same button.
  std::optional<Click> OnRelease(unsigned button);
  // Forgets a press in progress (the window was hidden meanwhile).
  void Reset();

 private:
  struct PressState {
    unsigned button = 0;
    int x = 0;
    int y = 0;
    std::uint32_t time_ms = 0;
  };
  std::optional<PressState> last_first_press_;  // the press a double click may follow
  std::optional<PressState> held_;              // the press whose release makes a click
};

}  // namespace kt::gtk
