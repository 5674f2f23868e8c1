#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/tick_source.h"
#include "core/ticks.h"

namespace kt {

class KeyboardHook;
class ProductSettings;
class RestScreen;
class SessionApi;
class TimerApi;
class WindowSystem;

// Whether the end of a work-period start may switch out of the first-use demonstration.
enum class KeepLengths { kNo, kYes };

// The work time as the tip names it: "45分钟" above a minute, "60秒钟" up to it.
std::string WorkTimeText(std::int32_t busy_ticks);

// The application core: the state that the whole reminder shares, the start and leave
// routines, the work/rest cycle and the showing and hiding of the rest screen. All of it runs
// on the user-interface thread. The cycle counts 100 ms ticks, never clock time: the tick
// source calls NapTick once per tick.
//
// The rest screen is reached only through its intents (RestScreen). The panel and the wake
// controls read the shared state but change it only through the commands below, each of which
// counts the ticks owed first and chooses the timer again afterwards; tests set the state
// directly to build a scenario.
class mdlSovane : public TickClient {
 public:
  static constexpr std::string_view kDemoTimeText = "1秒钟";
  static constexpr std::string_view kDemoTips =
      "Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）";

  mdlSovane(RestScreen& rest_screen,
            ProductSettings& settings,
            WindowSystem& windows,
            SessionApi& session,
            TimerApi& timers,
            KeyboardHook* keyboard_hook);
  mdlSovane(const mdlSovane&) = delete;
  mdlSovane& operator=(const mdlSovane&) = delete;

  // Shared state; zero, empty or false until AppEnter runs.
  std::int32_t CycleState = kCycleRest;              // kCycleWork or kCycleRest
  std::int32_t BusyTicks = 0;                        // length of a work period
  std::int32_t RestTicks = 0;                        // length of a rest
  std::int32_t BusyCount = 0;                        // ticks of the running work period
  std::int32_t RestCount = 0;                        // ticks of the running rest
  float ProgressStep = 0;                            // pixels per rest tick
  std::array<std::int32_t, 3> StoredCode{0, 0, 0};   // the wake code in force, digits 0 .. 2
  std::array<std::int32_t, 3> EnteredCode{0, 0, 0};  // -1: cell not set
  std::string WakeCodeText;                          // StoredCode as stored, "021"
  bool PanelShown = false;
  std::int32_t DelayMinutes = 0;  // a short postponement, 2 .. 5 minutes

  // Installs the keyboard hook, reads the settings into the shared state, enables tmrNap.
  void AppEnter();
  // Removes the keyboard hook; failures are ignored.
  void AppLeave();
  // One tick of the cycle; called by tmrNap only.
  void NapTick();
  // A rest begins: the rest screen comes up topmost with the tip.
  void EaseShow();
  // A work period begins: the rest screen goes, the next rest comes after `ticksToNextRest`
  // ticks (> 0), after a full work period (0), or after a full one without changing the
  // large picture (< 0).
  void EaseHide(std::int32_t ticksToNextRest, KeepLengths keepLengths);
  // A rest ran out: a full work period follows; in wake mode 0 the workstation is locked.
  void EndRest();
  // Sets and places the tip for `timeText`; the demonstration's tip also stores the standard
  // lengths, so that the next start runs no demonstration.
  void SetTips(std::string_view timeText);
  // Clears the postponements granted since the last full rest (not the skip count).
  void ResetFlags();
  // Whether the entered wake code equals the stored one; a cell not set never matches.
  bool CheckAuth() const;

  // Commands of the panel and the wake controls.
  // A new work length in whole minutes. A length shorter than the work already done starts
  // the rest on the next tick: the ticks owed so far count against the old length.
  void SetWorkLength(std::int32_t minutes);
  // A new rest length in whole minutes; the progress line's step follows it.
  void SetRestLength(std::int32_t minutes);
  // Ends the rest early with the wake code: the next rest comes `ticks` ticks from now, or
  // after a full work period for 0 (a skip).
  void Postpone(std::int32_t ticks);
  // Digit `index` (0 .. 2) of the wake code in force becomes `digit`; WakeCodeText follows.
  void SetStoredDigit(std::size_t index, std::int32_t digit);
  // The entered digit `index` moves on, 0, 1, 2, 0 (a cell not set gives 0), and is returned.
  // An index outside 0 .. 2 is an index error (std::out_of_range).
  std::int32_t StepEnteredDigit(std::size_t index);
  // Every entry cell becomes not set.
  void ClearEnteredCode();
  // The panel opened (true) or closed.
  void SetPanelShown(bool shown);

  // The settings panel's opening and closing, once the panel exists; unset until then.
  std::function<void(bool)> ShowPanel;

  // The cycle timer. Code outside a tick that reads or changes the cycle (the panel opening
  // during work, a new work or rest length) holds a TickSource::Change around it, so that the
  // ticks owed by then are counted first and the timer is chosen again afterwards.
  TickSource& tmrNap() { return tmrNap_; }

  // TickClient:
  void OnTick() override;
  std::int32_t TicksThatCanWait() const override;

 private:
  void ShowFailure(std::string_view routine, const std::exception& failure);
  // ProgressStep for the rest length in force: the track's length over RestTicks.
  void UpdateProgressStep();

  RestScreen& rest_screen_;
  ProductSettings& settings_;
  WindowSystem& windows_;
  SessionApi& session_;
  KeyboardHook* keyboard_hook_;
  TickSource tmrNap_;
};

}  // namespace kt
