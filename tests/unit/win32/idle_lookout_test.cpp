#include "platform/win32/idle_lookout.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "fakes/fake_timer_api.h"

namespace kt::win32 {
namespace {

// The last input on the simulated clock; a wake-up, when asked for, comes with the next input.
class FakeInput : public InputSignals {
 public:
  explicit FakeInput(fakes::FakeTimerApi& timers) : timers_(timers) {}

  std::int64_t IdleMilliseconds() override {
    ++reads;
    return timers_.NowMilliseconds() - last_input_ms;
  }
  bool WakeOnInput(bool wake) override {
    waking = wake && wake_available;
    return waking || !wake;
  }

  fakes::FakeTimerApi& timers_;
  std::int64_t last_input_ms = -36000 * 1000;  // ten hours before the start, as under Wine
  bool wake_available = true;
  bool waking = false;
  int reads = 0;
};

// The reports, each with the time in seconds since the case began.
class RecordingListener : public PresenceListener {
 public:
  explicit RecordingListener(fakes::FakeTimerApi& timers)
      : timers_(timers), start_ms_(timers.NowMilliseconds()) {}
  void OnAway(AwayReason, std::int64_t away_for_ms) override {
    log.push_back(At() + "away " + std::to_string(away_for_ms / 1000));
  }
  void OnBack(AwayReason) override { log.push_back(At() + "back"); }
  void OnSlept(std::int64_t) override { log.push_back(At() + "slept"); }

  std::string At() const {
    return std::to_string((timers_.NowMilliseconds() - start_ms_) / 1000) + ": ";
  }

  fakes::FakeTimerApi& timers_;
  std::int64_t start_ms_;
  std::vector<std::string> log;
};

// One step of a case: the clock runs, input comes, the core says or asks something.
struct Step {
  enum class Kind { kRun, kInput, kWanted, kNotWanted, kLookNow, kSeen, kWoke } kind;
  std::int64_t ms = 0;
};
Step Run(std::int64_t seconds) {
  return {Step::Kind::kRun, seconds * 1000};
}
constexpr Step kInput{Step::Kind::kInput};
constexpr Step kWanted{Step::Kind::kWanted};
constexpr Step kNotWanted{Step::Kind::kNotWanted};
constexpr Step kLookNow{Step::Kind::kLookNow};
constexpr Step kSeen{Step::Kind::kSeen};
constexpr Step kWoke{Step::Kind::kWoke};

struct Case {
  const char* name;
  bool wake_available;
  std::vector<Step> steps;
  std::vector<std::string> reports;
  int reads;          // looks at the last-input clock
  int timers_at_end;  // timers running after the last step
};

class IdleLookoutCases : public ::testing::TestWithParam<Case> {};

TEST_P(IdleLookoutCases, ReportsAndLooks) {
  const Case& c = GetParam();
  fakes::FakeTimerApi timers;
  FakeInput input(timers);
  input.wake_available = c.wake_available;
  RecordingListener listener(timers);
  std::vector<std::string> said;
  IdleLookout lookout(timers, input, [&said](std::string_view line) { said.emplace_back(line); });
  lookout.Watch(&listener);
  for (const Step& step : c.steps) {
    switch (step.kind) {
      case Step::Kind::kRun:
        timers.Advance(step.ms);
        break;
      case Step::Kind::kInput:
        input.last_input_ms = timers.NowMilliseconds();
        if (input.waking) {
          lookout.InputCame();
        }
        break;
      case Step::Kind::kWanted:
        lookout.SetWanted(true);
        break;
      case Step::Kind::kNotWanted:
        lookout.SetWanted(false);
        break;
      case Step::Kind::kLookNow:
        lookout.LookNow();
        break;
      case Step::Kind::kSeen:
        lookout.PersonSeen();
        break;
      case Step::Kind::kWoke:
        lookout.CountFromNow();
        break;
    }
  }
  EXPECT_EQ(listener.log, c.reports);
  EXPECT_EQ(input.reads, c.reads);
  EXPECT_EQ(timers.running(), c.timers_at_end);
  EXPECT_EQ(said.size(), c.wake_available ? 0U : 1U);
  lookout.Watch(nullptr);
  EXPECT_FALSE(input.waking);
  EXPECT_EQ(timers.running(), 0);
}

std::vector<Case> Cases() {
  return {
      {"NothingWantedNothingLooked", true, {Run(3600), kLookNow}, {}, 0, 0},
      {"InputEveryHalfMinuteOneLookAMinute",
       true,
       {kWanted, kInput, Run(30), kInput, Run(30), kInput, Run(30), kInput, Run(30), kInput,
        Run(30), kInput, Run(30)},
       {},
       4,  // at 0, 60, 120, 180
       1},
      {"IdleBeforeTheStartCountsFromTheStart", true, {kWanted, Run(59)}, {}, 1, 1},
      {"NoInputFoundAtTheNextLook",
       true,
       {kWanted, Run(20), kInput, Run(100)},
       {"120: away 100"},
       3,
       0},
      {"AwayLooksNoMoreAndInputEndsIt",
       true,
       {kWanted, Run(3600), kInput, kNotWanted, kWanted, Run(1)},
       {"60: away 60", "3600: back"},
       3,  // at 0, 60 and soon after the return
       1},
      {"ALookWhenAskedFindsThePersonGone",
       true,
       {kWanted, Run(30), kInput, Run(80), kLookNow},
       {"110: away 80"},
       3,
       0},
      {"ALookWhenAskedPutsTheNextAMinuteOff",
       true,
       {kWanted, Run(50), kInput, kLookNow, Run(59), kInput, Run(59)},
       {},
       3,  // at 0, 50 (asked) and 110, none at 60
       1},
      {"NotWantedDuringARest", true, {kWanted, Run(10), kNotWanted, Run(600), kWanted}, {}, 1, 1},
      {"AnUnlockIsThePersonThere",
       true,
       {kWanted, Run(200), kSeen, Run(59)},
       {"60: away 60", "200: back"},
       2,
       1},
      {"IdleCountsNoFurtherBackThanAWake",
       true,
       {kWanted, kInput, Run(50), kWoke, Run(10), Run(60)},
       {"120: away 70"},
       3,  // at 0, 60 (10 s since the wake: there) and 120
       0},
      {"WithoutTheWakeUpAwayLooksOnceAMinute",
       false,
       {kWanted, Run(60), kNotWanted, Run(150), kInput, Run(60)},
       {"60: away 60", "240: back"},
       5,  // at 0, 60, then 120, 180, 240 while away
       0},
  };
}

INSTANTIATE_TEST_SUITE_P(IdleLookout,
                         IdleLookoutCases,
                         ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& param_info) {
                           return std::string(param_info.param.name);
                         });

}  // namespace
}  // namespace kt::win32
