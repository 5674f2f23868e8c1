#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "core/wake_modes.h"

namespace kt {

class TickSource;

// What the panel and the wake controls may change in the core. They read the shared state
// through a const mdlSovane and change it only through these commands, each of which counts
// the ticks owed before it changes anything, so no caller can forget to.
class SovaneCommands {
 public:
  virtual ~SovaneCommands() = default;

  // A new work length in whole minutes, in force and stored. A length shorter than the work already
  // done starts the rest on the next tick: the ticks owed so far count against the old length.
  virtual void SetWorkLength(std::int32_t minutes) = 0;
  // A new rest length in whole minutes, in force and stored; the progress line's step follows
  // it.
  virtual void SetRestLength(std::int32_t minutes) = 0;
  // Ends the rest early with the wake code: the next rest comes `ticks` ticks from now, or
  // after a full work period for 0 (a skip).
  virtual void Postpone(std::int32_t ticks) = 0;
  // Digit `index` (0 .. 2) of the wake code in force becomes `digit`; WakeCodeText follows, and
  // is stored.
  virtual void SetStoredDigit(std::size_t index, std::int32_t digit) = 0;
  // The entered digit `index` moves on, 0, 1, 2, 0 (a cell not set gives 0), and is returned.
  // An index outside 0 .. 2 is an index error (std::out_of_range).
  virtual std::int32_t StepEnteredDigit(std::size_t index) = 0;
  // Every entry cell becomes not set.
  virtual void ClearEnteredCode() = 0;
  // The mode button: the next mode of the round becomes the mode in force, and is returned.
  virtual WakeMode StepWakeMode() = 0;
  // The confirm tick: a right code in an available mode is counted, the mode button moves on
  // when that used the mode up, and the rest ends (Postpone).
  virtual WakeResult ConfirmWake() = 0;
  // The panel's picture list, paths joined by "|": stored, and taken up by the rotation when it
  // has none loaded.
  virtual void SetClipList(std::string_view list_text) = 0;
  // Stores the product's texts, as closing the panel does.
  virtual void StoreProductTexts(std::string_view updated,
                                 std::string_view author,
                                 std::string_view website) = 0;
  // Time away counts as rest (true) or not, in force and stored.
  virtual void SetNaturalBreaks(bool on) = 0;
  // The panel opened (true) or closed.
  virtual void SetPanelShown(bool shown) = 0;
  // The panel's opening and closing, for the core's EaseShow and EaseHide; empty to disconnect.
  virtual void ConnectShowPanel(std::function<void(bool)> show_panel) = 0;
  // The cycle timer, for a routine that reads the cycle and changes the form's visibility
  // (ShowPanel): it holds a TickSource::Change around both.
  virtual TickSource& tmrNap() = 0;
};

}  // namespace kt
