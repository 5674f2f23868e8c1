#pragma once

#include <bitset>
#include <cstdint>
#include <functional>

#include "core/keyboard_grab.h"
#include "core/keyboard_hook.h"
#include "platform/keyboard_hook_api.h"

namespace kt {

class FormWindow;

// mdlHook's decision for every key of the desktop. During a rest screen without the panel
// every key is held; otherwise keys pass, and Alt with a "+" key, on release, opens the panel.
//
// One refinement over holding everything: a key whose press went to the user's program
// before the rest began (Ctrl, Shift or Alt held down at that moment) has its release passed
// on, or that program would keep it pressed after the rest.
class KeyFilter {
 public:
  // `rest_screen_without_panel`: the form is visible and its panel is not. Called by the
  // keyboard adapter on the user-interface thread for every key event; must stay cheap.
  KeyDecision FilterKeyEvent(const KeyEventRecord& record, bool rest_screen_without_panel);

 private:
  // Keys whose press was passed on and whose release has not been seen yet, by key code.
  std::bitset<256> passed_presses_;
};

// The keyboard hook module: installed once at start and removed once at the end, it answers
// every key event the platform's adapter reports with the filter's decision for the main
// form's current state, and, where the platform's hook can only observe keys, holds the
// keyboard for the rest screen with a grab.
class mdlHook : public KeyboardHook, public KeyEventHandler {
 public:
  // `window` is the rest screen's, which takes the grab; `rest_screen_without_panel` says
  // whether the rest screen shows without the panel (the form is shown and PanelShown is
  // false); `open_panel` is ShowPanel(true), run after the key event has been answered.
  mdlHook(KeyboardHookApi& api,
          FormWindow& window,
          std::function<bool()> rest_screen_without_panel,
          std::function<void()> open_panel);
  mdlHook(const mdlHook&) = delete;
  mdlHook& operator=(const mdlHook&) = delete;

  // The form is shown and the panel is not.
  bool RestScreenWithoutPanel() const;

  // KeyboardHook:
  void InstallKeyboardHook() override;
  void RemoveKeyboardHook() override;
  void FollowFormState() override;
  bool WaitsForTheKeyboard() const override;
  KeyboardHoldProblem HoldProblem() const override;

  // KeyEventHandler:
  KeyDecision OnKeyEvent(const KeyEventRecord& record) override;
  void OnPanelShortcut() override;

 private:
  bool WantsGrab() const;

  KeyboardHookApi& api_;
  std::function<bool()> rest_screen_without_panel_;
  std::function<void()> open_panel_;
  KeyFilter filter_;
  KeyboardGrab grab_;
  bool installed_ = false;
};

}  // namespace kt
