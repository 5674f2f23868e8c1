#pragma once

#include <cstdint>
#include <memory>

#include "platform/dialog_api.h"
#include "platform/painter.h"

namespace kt {

// What a frame's own window reports to the frame. Called from the window's event dispatch on
// the user-interface thread, also while a modal dialog that holds the window is up.
class FrameWindowEvents {
 public:
  virtual ~FrameWindowEvents() = default;
  // On every expose / WM_PAINT: paint the whole frame, its top-left corner at (0, 0), in
  // form pixels, with `painter`, valid only during the call.
  virtual void OnFramePaint(Painter& painter) = 0;
  // On a press of the first button at (x, y), form pixels within the frame.
  virtual void OnFrameClick(double x, double y) = 0;
};

// A frame element's own native window: a child window of its form that the file dialog's
// hook can take into the dialog and give back (on Linux the preview area of the file
// chooser, which exists only inside a dialog).
class FrameWindow {
 public:
  virtual ~FrameWindow() = default;
  // The dialog hook, once per dialog: the handle the dialog window operations take.
  virtual WindowHandle Handle() const = 0;
  // Once per dialog, as it opens and closes.
  virtual void SetVisible(bool visible) = 0;
  // Once per dialog, after it is back in its form: its place there, form pixels.
  virtual void MoveInForm(double left, double top) = 0;
  // The frame's content changed (a few times per selection): paint it again soon.
  virtual void Invalidate() = 0;
};

class FrameWindowApi {
 public:
  virtual ~FrameWindowApi() = default;
  // The picture chooser, once per run, on the first dialog: a hidden child window of the
  // form window `form_handle` at `bounds` (form pixels); `events` outlives it.
  virtual std::unique_ptr<FrameWindow> CreateFrameWindow(WindowHandle form_handle,
                                                         const RectF& bounds,
                                                         FrameWindowEvents& events) = 0;
};

}  // namespace kt
