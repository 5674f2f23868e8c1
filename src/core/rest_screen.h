#pragma once

#include <string_view>

namespace kt {

// What the core asks of the rest screen, and all it knows of it: the main form implements
// these intents with its elements. Called on the user-interface thread by mdlSovane only.
class RestScreen {
 public:
  virtual ~RestScreen() = default;

  // Whether the form is on screen (a rest, or the panel during work).
  virtual bool Shown() const = 0;
  // Comes up maximised and above every other window with its tip showing and the wake-code
  // cells blank, the wrong-code mark gone.
  virtual void ShowRest() = 0;
  // Goes from the screen.
  virtual void HideRest() = 0;
  // The tip's text, placed for its new size.
  virtual void SetTips(std::string_view caption) = 0;

  // The length of a full rest's progress, in pixels.
  virtual double ProgressTrackLength() const = 0;
  // The end of the progress line, in pixels from the left; an unchanged end is not redrawn.
  virtual void SetProgress(double end) = 0;

  // The large picture moves on to the next of the rotation. Throws kt::Error when a picture
  // file exists but cannot be decoded, after the rotation has moved on.
  virtual void NextClip() = 0;
  // The large picture becomes the built-in chart.
  virtual void ShowBuiltinAid() = 0;

  // Clears the postponements granted since the last full rest (not the skip count).
  virtual void ResetFlags() = 0;
  // Whether the wake mode in force is the locked one, whose rest cannot be shortened.
  virtual bool LockedModeShown() const = 0;
  // After a locked rest has locked the workstation, the next rest starts in the short mode.
  virtual void LeaveLockedMode() = 0;
};

}  // namespace kt
