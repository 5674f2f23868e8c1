#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "core/cycle_status.h"
#include "core/picture_rotation.h"
#include "core/sovane_commands.h"
#include "core/tick_source.h"
#include "core/ticks.h"
#include "core/wake_modes.h"
#include "platform/presence_api.h"
#include "platform/text_catalogue.h"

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
// The tip for that time text (the demonstration's own for "1秒钟").
std::string TipsFor(std::string_view timeText);

// The time text of the first-use demonstration's work period, which its tips replace.
std::string DemoTimeText();

// The application core: the state that the whole reminder shares, the start and leave
// routines, the work/rest cycle and the showing and hiding of the rest screen. All of it runs
// on the user-interface thread. The cycle counts 100 ms ticks, never clock time: the tick
// source calls NapTick once per tick.
//
// The rest screen is reached only through its intents (RestScreen). The panel and the wake
// controls hold a const mdlSovane to read the shared state and change it only through
// SovaneCommands; tests set the state directly to build a scenario.
//
// With NaturalBreaks on, the presence source's reports shape the cycle: time away during a work
// period is not work, and one stretch of time away at least a rest long counts as the rest
// taken. A rest runs on whatever the presence.
class mdlSovane : public TickClient, public SovaneCommands, public PresenceListener {
 public:
  // Half a second at most between two turns of the loop during a rest, however slowly the
  // line moves: the monitor check and the watchdog ride those turns.
  static constexpr std::int32_t kRestTicksThatMayWait = 5;
  // How far into a rest typing must be held before the rest screen says that it is not: the
  // window must be on screen and the system must have answered the grab.
  static constexpr std::int32_t kHoldCheckTicks = 10;
  static constexpr const char* kDemoTips =
      TrMark("Korvel Tavio首次使用演示（设置进入办法：工作状态下按Alt加+号）");

  mdlSovane(RestScreen& rest_screen,
            ProductSettings& settings,
            WindowSystem& windows,
            SessionApi& session,
            TimerApi& timers,
            KeyboardHook* keyboard_hook);
  mdlSovane(const mdlSovane&) = delete;
  mdlSovane& operator=(const mdlSovane&) = delete;

  // Shared state; zero, empty or false until AppEnter runs.
  kt::CycleState CycleState = CycleState::kRest;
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
  std::int32_t NoticeTicks = 0;   // how long before a rest its notice shows; 0: no notice
  // The wake mode in force, whose picture the mode button shows, and the uses granted.
  kt::WakeMode WakeMode = WakeMode::kShort;
  ModeUseCounts ModeUses;
  bool SkipUsed = false;  // a skip was granted since the last full rest
  // The custom pictures' rotation.
  PictureRotation Clips;
  bool NaturalBreaks = false;  // time away counts as rest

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
  // A rest ran out: a full work period follows; in the locked mode the workstation is locked
  // and the short mode follows.
  void EndRest();
  // Sets and places the tip for `timeText`; the demonstration's tip also stores the standard
  // lengths, so that the next start runs no demonstration.
  void SetTips(std::string_view timeText);
  // Clears the postponements granted since the last full rest (not the skip count).
  void ResetFlags();
  // Whether the entered wake code equals the stored one; a cell not set never matches.
  bool CheckAuth() const;

  // SovaneCommands:
  void SetWorkLength(std::int32_t minutes) override;
  void SetRestLength(std::int32_t minutes) override;
  void Postpone(std::int32_t ticks) override;
  void SetStoredDigit(std::size_t index, std::int32_t digit) override;
  std::int32_t StepEnteredDigit(std::size_t index) override;
  void ClearEnteredCode() override;
  void SetPanelShown(bool shown) override;
  kt::WakeMode StepWakeMode() override;
  WakeResult ConfirmWake() override;
  void SetClipList(std::string_view list_text) override;
  void StoreProductTexts(std::string_view updated,
                         std::string_view author,
                         std::string_view website) override;
  void ConnectShowPanel(std::function<void(bool)> show_panel) override;

  void SetNaturalBreaks(bool on) override;

  // Whether the person counts as away now: NaturalBreaks is on and a presence source reports
  // an away reason in force.
  bool Away() const { return NaturalBreaks && away_reasons_ != 0; }
  // Called with Away() whenever it changes; unset by default.
  std::function<void(bool)> AwayChanged;

  // Starts listening to `presence` (the application's load) or stops (nullptr, its end). The
  // source is told whenever idleness starts or stops to matter, and asked to look just before
  // a notice or a rest.
  void WatchPresence(PresenceApi* presence);

  // PresenceListener:
  void OnAway(AwayReason reason, std::int64_t away_for_ms) override;
  void OnBack(AwayReason reason) override;
  void OnSlept(std::int64_t slept_ms) override;

  // Where the cycle stands, after the ticks owed by now have been counted.
  CycleStatus CurrentStatus();

  // The picture list as stored, for the panel's list.
  std::string StoredClipList() const;

  // The settings panel's opening and closing, once the panel exists; unset until then.
  std::function<void(bool)> ShowPanel;
  // Called after each change of the cycle's state or of the time it ends at (a rest begins
  // or ends, a postponement, a new length); not on ticks that only count.
  std::function<void()> StatusChanged;
  // One line for standard error, with its line break: a rest that does not hold typing.
  std::function<void(std::string_view)> ReportProblem;

  // The cycle timer. Code outside a tick that reads or changes the cycle (the panel opening
  // during work, a new work or rest length) holds a TickSource::Change around it, so that the
  // ticks owed by then are counted first and the timer is chosen again afterwards.
  TickSource& tmrNap() override { return tmrNap_; }

  // TickClient:
  void OnTick() override;
  std::int32_t TicksThatCanWait() const override;
  void PrepareForVisibleTick() override;

 private:
  // The ticks of a rest that may come late: up to the next one that moves the progress line's
  // end or ends the rest, and no more than kRestTicksThatMayWait.
  std::int32_t RestTicksThatCanWait() const;
  // The progress line's end on rest tick `rest_count` (1 and up), in whole pixels.
  double HoldEnd(std::int32_t rest_count) const;
  void ShowFailure(std::string_view routine, const std::exception& failure);
  // ProgressStep for the rest length in force: the track's length over RestTicks.
  void UpdateProgressStep();
  // Work ticks counted since the person left go back: the minute of idleness before the idle
  // source could tell is away time too. Never below the count the work period began with.
  void GiveBackWork(std::int64_t ticks);
  // A stretch of time away as long as a rest: a fresh work period follows, as after a rest.
  void RestTakenWhileAway();
  void NotifyIfAwayChanged(bool was_away);
  // Tells the presence source whether idleness matters as the cycle now stands.
  void FollowIdleWanted();
  // Ticks from now to the tick that brings the rest, during work.
  std::int32_t TicksToRest() const { return BusyTicks + 1 - BusyCount; }
  // Whether this work period has a notice before its rest: notices are on, the period is
  // longer than the notice (not the demonstration's, nor a short postponement's), and the
  // person is there.
  bool NoticeComes() const;
  // The notice shows, counts or goes as the cycle now stands.
  void FollowNotice();
  // The rest screen's line about a hold on the keyboard follows what the hook reports.
  void FollowHoldProblem();
  // Rest screen work that the rest's first frame would otherwise do.
  void PrepareRest();
  void NotifyStatus();
  // Whether the person is away from the computer, as the presence source tells.
  bool PersonAway() const { return Away(); }

  RestScreen& rest_screen_;
  ProductSettings& settings_;
  WindowSystem& windows_;
  SessionApi& session_;
  KeyboardHook* keyboard_hook_;
  TimerApi& timers_;
  std::int32_t notice_seconds_ = 0;  // what the notice shows; 0: no notice
  std::string hold_line_;            // the hold problem line the rest screen shows
  TickSource tmrNap_;
  // The presence reported, kept whatever NaturalBreaks says, so that switching it on while
  // away counts from then on.
  unsigned away_reasons_ = 0;       // AwayReason bits in force
  std::int64_t away_since_ms_ = 0;  // when the running stretch of time away began (timers' clock)
  std::int64_t slept_away_ms_ = 0;  // sleep within that stretch, which the clock did not count
  std::int32_t work_start_count_ = 0;  // BusyCount at the start of the running work period
  PresenceApi* presence_ = nullptr;    // the source watched, from the load to the end
  bool idle_wanted_ = false;           // what the source was last told
};

}  // namespace kt
