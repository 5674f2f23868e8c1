#pragma once

#include <cstdint>
#include <string_view>

#include "core/wake_modes.h"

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

  // The large picture becomes the picture file at `path`, or the built-in chart for an empty
  // path or a file that is not there. Throws kt::Error when the file exists but cannot be
  // decoded.
  virtual void ShowClip(std::string_view path) = 0;
  // The large picture becomes the built-in chart.
  virtual void ShowBuiltinAid() = 0;

  // The mode button shows `mode`'s picture, and only that one.
  virtual void ShowWakeMode(WakeMode mode) = 0;

  // The notice before a rest, at most once a second: a small window at the bottom-right of
  // the primary monitor that never takes the focus or the keyboard shows `seconds_to_rest`
  // (1 and up), or one that shows already changes its count.
  virtual void ShowNotice(std::int32_t seconds_to_rest) = 0;
  // The notice goes; harmless when none shows.
  virtual void HideNotice() = 0;
  // The rest screen's line saying that typing is not held and what to do; empty: no line.
  virtual void SetHoldProblem(std::string_view line) = 0;
};

}  // namespace kt
