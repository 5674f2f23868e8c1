#pragma once

#include "platform/dialog_api.h"

namespace kt {

// The preview frame that ExtendDialog moves into a file dialog and ExtendClean takes back:
// an element of one of the program's forms.
class DialogFrame {
 public:
  virtual ~DialogFrame() = default;
  // The frame's own window, creating its form first when there is none yet.
  virtual WindowHandle FrameWindow() = 0;
  virtual void SetFrameVisible(bool visible) = 0;
  // Places the frame within its own form, in the form's units (twips).
  virtual void MoveFrameInForm(int left_twips, int top_twips) = 0;
};

}  // namespace kt
