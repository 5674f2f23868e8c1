#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/app_harness.h"

namespace kt {
namespace {

using fakes::AppHarness;

constexpr std::int32_t kWorkSeconds = 300;
constexpr std::int32_t kRestSeconds = 120;
constexpr std::int64_t kIdleMs = PresenceApi::kIdleThresholdMs;
constexpr AwayReason kIdle = AwayReason::kIdle;
constexpr AwayReason kLocked = AwayReason::kLocked;

// One step of a scenario, in simulated time.
struct Step {
  enum class Kind { kRun, kAway, kBack, kSlept } kind;
  std::int64_t ms = 0;
  AwayReason reason = kIdle;
};
Step Pass(double seconds) {
  return {Step::Kind::kRun, static_cast<std::int64_t>(seconds * 1000)};
}
Step Leave(AwayReason reason, std::int64_t away_for_ms = 0) {
  return {Step::Kind::kAway, away_for_ms, reason};
}
Step Return(AwayReason reason) {
  return {Step::Kind::kBack, 0, reason};
}
Step Sleep(double seconds) {
  return {Step::Kind::kSlept, static_cast<std::int64_t>(seconds * 1000)};
}

struct Outcome {
  CycleState cycle;
  std::int32_t busy_count;
  std::int32_t rest_count;
  bool shown;
};
constexpr Outcome Working(std::int32_t busy_count) {
  return {CycleState::kWork, busy_count, 0, false};
}
constexpr Outcome Resting(std::int32_t rest_count) {
  return {CycleState::kRest, 0, rest_count, true};
}

// A program started with a 300 s work period and a 120 s rest, NaturalBreaks as stored.
struct Started : AppHarness {
  explicit Started(bool natural_breaks) {
    settings.Set("NaturalBreaks", natural_breaks ? 1 : 0);
    StartWithLengths(kWorkSeconds, kRestSeconds);
  }
  void Play(const std::vector<Step>& steps) {
    for (const Step& step : steps) {
      switch (step.kind) {
        case Step::Kind::kRun:
          timers.Advance(step.ms);
          break;
        case Step::Kind::kAway:
          presence.Away(step.reason, step.ms);
          break;
        case Step::Kind::kBack:
          presence.Back(step.reason);
          break;
        case Step::Kind::kSlept:
          presence.Slept(step.ms);
          break;
      }
    }
    core().tmrNap().CatchUp();
  }
};

void ExpectOutcome(Started& h, const Outcome& expected, const std::string& name) {
  const mdlSovane& core = h.core();
  EXPECT_EQ(core.CycleState, expected.cycle) << name;
  EXPECT_EQ(core.BusyCount, expected.busy_count) << name;
  EXPECT_EQ(core.RestCount, expected.rest_count) << name;
  EXPECT_EQ(h.main().form().Visible(), expected.shown) << name;
}

TEST(NaturalBreaksTest, TimeAwayThroughTheCycle) {
  struct Case {
    const char* name;
    std::vector<Step> steps;
    Outcome on;   // NaturalBreaks 1
    Outcome off;  // NaturalBreaks 0: today's ticks exactly
  };
  // The work period runs out on tick 3001 (300.1 s) and its rest on the 1201st tick after.
  const Case cases[] = {
      {"idle shorter than a rest: the idle time is not work, the minute before the report "
       "included",
       {Pass(100), Leave(kIdle, kIdleMs), Pass(30), Return(kIdle), Pass(10)},
       Working(500),
       Working(1400)},
      {"idle a rest long: a fresh work period",
       {Pass(100), Leave(kIdle, kIdleMs), Pass(60), Return(kIdle), Pass(10)},
       Working(100),
       Working(1700)},
      {"idle longer than reported: the stretch counts from the last input",
       {Pass(200), Leave(kIdle, 2 * kIdleMs), Pass(1), Return(kIdle), Pass(10)},
       Working(100),
       Working(2110)},
      {"locked a rest long: a fresh work period",
       {Pass(100), Leave(kLocked), Pass(120), Return(kLocked), Pass(10)},
       Working(100),
       Working(2300)},
      {"locked across the moment the work period would have run out, shorter than a rest",
       {Pass(280), Leave(kLocked), Pass(100), Return(kLocked), Pass(25)},
       Resting(49),
       Resting(1049)},
      {"idle, then locked: back only when both are over",
       {Pass(100), Leave(kIdle, kIdleMs), Pass(30), Leave(kLocked), Pass(30), Return(kIdle),
        Pass(30), Return(kLocked), Pass(10)},
       Working(100),
       Working(2000)},
      {"a report repeated and a reason never in force ending change nothing",
       {Pass(100), Leave(kLocked), Leave(kLocked), Return(kIdle), Pass(60), Return(kLocked),
        Pass(10)},
       Working(1100),
       Working(1700)},
      {"asleep a rest long during work: a fresh work period",
       {Pass(100), Sleep(200), Pass(10)},
       Working(100),
       Working(1100)},
      {"asleep shorter than a rest: neither work nor rest",
       {Pass(100), Sleep(60), Pass(10)},
       Working(1100),
       Working(1100)},
      {"locked, asleep, unlocked: the sleep belongs to the stretch",
       {Pass(100), Leave(kLocked), Pass(10), Sleep(110), Pass(5), Return(kLocked), Pass(10)},
       Working(100),
       Working(1250)},
      {"away during a rest: it runs on and ends on time, and nothing of the time away after it "
       "is work",
       {Pass(310), Leave(kIdle, kIdleMs), Pass(120), Return(kIdle), Pass(10)},
       Working(100),
       Working(198)},
      {"asleep during a rest with time left: the sleep was rest, the rest shows what is left",
       {Pass(330), Sleep(60), Pass(10)},
       Resting(999),
       Resting(399)},
      {"asleep during a rest past its end: the rest is over and work begins at the wake",
       {Pass(330), Sleep(200), Pass(10)},
       Working(100),
       Resting(399)},
  };
  for (const Case& c : cases) {
    for (const bool natural_breaks : {true, false}) {
      Started h(natural_breaks);
      h.Play(c.steps);
      ExpectOutcome(h, natural_breaks ? c.on : c.off,
                    std::string(c.name) + (natural_breaks ? " (on)" : " (off)"));
    }
  }
}

TEST(NaturalBreaksTest, NoTimerRunsWhileAwayDuringWork) {
  Started h(true);
  h.timers.Advance(100 * 1000);
  h.presence.Away(kLocked, 0);
  EXPECT_EQ(h.timers.running(), 0);
  const int fired = h.timers.fired();
  h.timers.Advance(3600 * 1000);
  EXPECT_EQ(h.timers.fired(), fired);
  h.presence.Back(kLocked);
  EXPECT_EQ(h.timers.running(), 1);  // the one-shot for the end of the fresh work period
  h.timers.Advance(kWorkSeconds * 1000 + 100);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
}

TEST(NaturalBreaksTest, AwayIsToldWhenItChanges) {
  Started h(true);
  std::vector<bool> told;
  h.core().AwayChanged = [&told](bool away) { told.push_back(away); };
  h.presence.Away(kIdle, kIdleMs);
  h.presence.Away(kLocked, 0);
  EXPECT_TRUE(h.core().Away());
  h.presence.Back(kIdle);
  h.presence.Back(kLocked);
  EXPECT_FALSE(h.core().Away());
  h.presence.Away(kLocked, 0);
  h.core().SetNaturalBreaks(false);
  EXPECT_FALSE(h.core().Away());
  EXPECT_EQ(told, (std::vector<bool>{true, false, true, false}));
}

TEST(NaturalBreaksTest, SwitchingTakesEffectAtOnceAndIsStored) {
  Started h(false);
  h.timers.Advance(100 * 1000);
  h.presence.Away(kLocked, 0);
  h.timers.Advance(50 * 1000);
  // Switched on while locked: the stretch counts from now, the 50 s before were work.
  h.core().SetNaturalBreaks(true);
  EXPECT_EQ(h.settings.writes().back(), "NaturalBreaks=1");
  h.timers.Advance(kRestSeconds * 1000 - 1000);
  h.presence.Back(kLocked);
  h.core().tmrNap().CatchUp();
  EXPECT_EQ(h.core().BusyCount, 1500);
  h.core().SetNaturalBreaks(false);
  EXPECT_EQ(h.settings.writes().back(), "NaturalBreaks=0");
}

TEST(NaturalBreaksTest, IdlenessMattersOnlyDuringWorkWithNobodyAway) {
  Started h(true);
  EXPECT_EQ(h.presence.idle_wanted_told(), (std::vector<bool>{true}));
  h.presence.Away(kLocked, 0);
  EXPECT_FALSE(h.presence.idle_wanted());
  h.presence.Back(kLocked);
  EXPECT_TRUE(h.presence.idle_wanted());
  // The rest comes: idleness no longer matters until the next work period.
  h.timers.Advance(kWorkSeconds * 1000 + 100);
  ASSERT_EQ(h.core().CycleState, CycleState::kRest);
  EXPECT_FALSE(h.presence.idle_wanted());
  h.timers.Advance(kRestSeconds * 1000 + 100);
  ASSERT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_TRUE(h.presence.idle_wanted());
  h.core().SetNaturalBreaks(false);
  EXPECT_FALSE(h.presence.idle_wanted());
  h.core().SetNaturalBreaks(true);
  EXPECT_EQ(h.presence.idle_wanted_told(),
            (std::vector<bool>{true, false, true, false, true, false, true}));
}

TEST(NaturalBreaksTest, WithTheSettingOffIdlenessNeverMatters) {
  Started h(false);
  h.timers.Advance(kWorkSeconds * 1000 + 100);
  h.timers.Advance(kRestSeconds * 1000 + 100);
  EXPECT_TRUE(h.presence.idle_wanted_told().empty());
  EXPECT_EQ(h.presence.looks(), 0);
}

TEST(NaturalBreaksTest, ALookJustBeforeTheNoticeFindsThePersonGone) {
  Started h(true);
  // Asked a second before the notice (30 s before the rest), the source finds 90 s without
  // input.
  h.presence.set_on_look([&h] { h.presence.Away(kIdle, 90 * 1000); });
  h.timers.Advance((kWorkSeconds - 25) * 1000);
  EXPECT_EQ(h.presence.looks(), 1);
  EXPECT_TRUE(h.core().Away());
  EXPECT_EQ(h.timers.running(), 0);
  h.timers.Advance(10 * 1000);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  EXPECT_FALSE(h.main().form().Visible());
  // Back after 106 s, less than a rest: the 90 s before the look were no work either, so the
  // rest is 121 s off now, and the source is asked again a second before its notice.
  h.presence.set_on_look(nullptr);
  h.presence.Back(kIdle);
  h.timers.Advance(90500);
  EXPECT_EQ(h.presence.looks(), 2);
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  h.timers.Advance(31000);
  EXPECT_EQ(h.core().CycleState, CycleState::kRest);
}

TEST(NaturalBreaksTest, TheProgramWatchesFromLoadToItsEnd) {
  Started h(true);
  EXPECT_TRUE(h.presence.watched());
  h.app.reset();
  EXPECT_FALSE(h.presence.watched());
}

}  // namespace
}  // namespace kt
