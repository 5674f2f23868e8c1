#pragma once

#include <cstdint>

#include "platform/window_system.h"

namespace kt::gtk {

// What a form's window needs of the surface that shows it on a Wayland compositor
// (LayerSurface): the rest screen above everything, holding the keyboard; the panel above the
// windows, with the keyboard while open; so that what the form's window asks of it can be
// checked without a compositor.
class OverlaySurface {
 public:
  virtual ~OverlaySurface() = default;
  // Makes the surface if it is not there; the compositor sizes and shows it soon after.
  virtual void Map() = 0;
  virtual void Unmap() = 0;
  // While set, the surface takes every key of the seat once it is shown, the compositor's
  // shortcuts too, above everything (a full-screen program included).
  virtual void SetHoldsKeyboard(bool hold) = 0;
  // While set and the keyboard is not held, the surface takes the keyboard once it is shown,
  // above the windows, as a focused window would (the panel, so that Esc closes it).
  virtual void SetTakesFocus(bool take) = 0;
  // While set and the keyboard is not held, the surface stands below the windows and takes no
  // keys: a dialog of the program (an ordinary window) is up over it.
  virtual void SetBelowWindows(bool below) = 0;
  // The seat's keyboard is on the surface.
  virtual bool HasKeyboard() const = 0;
  // While it holds the keyboard: the compositor has shown the surface and plainly not given
  // it the keyboard. False where it cannot tell yet.
  virtual bool KeyboardRefused() const { return false; }
  virtual void SetOpacity(std::uint8_t alpha) = 0;
  virtual void Invalidate(const RectF& rect) = 0;
  virtual void SetCursor(CursorShape shape) = 0;
  // The form's window state set to maximised: the next Map puts the surface on the output of
  // the primary monitor, where the rest of the program expects the form.
  virtual void Maximize() = 0;
  // While unmapped, a moment before a rest: paints the form whole off screen, at the size the
  // compositor will give the surface, so that the first frame after the next Map finds the
  // pictures decoded, the fonts and glyphs loaded and its image made. Nothing is sent to the
  // compositor. False when that size is not known and nothing was painted.
  virtual bool PrepareFirstFrame() = 0;
};

}  // namespace kt::gtk
