#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "core/tick_source.h"
#include "fakes/fake_timer_api.h"

namespace kt {
namespace {

using fakes::FakeTimerApi;

// The cycle reduced to what the tick source sees: work ticks that only count while the form
// is hidden, ticks that show (a rest, an open panel), and the restarts at each work period's
// start. It logs every transition with the clock's time.
struct CycleModel : TickClient {
  explicit CycleModel(const TimerApi& clock) : clock_(clock) {}

  void OnTick() override {
    if (observe) {
      observe();
    }
    if (cycle == 1) {
      if (++busy_count > busy_ticks) {
        cycle = 0;
        rest_count = 0;
        visible = true;
        log.push_back("rest@" + std::to_string(clock_.NowMilliseconds()));
      }
      return;
    }
    busy_count = 0;
    if (++rest_count > rest_ticks) {
      log.push_back("work@" + std::to_string(clock_.NowMilliseconds()));
      Hide(0);
    }
  }
  std::int32_t TicksThatCanWait() const override {
    return (cycle == 1 && !visible) ? std::max(0, busy_ticks - busy_count) : 0;
  }
  void PrepareForVisibleTick() override { prepared_at_busy_count.push_back(busy_count); }
  void Hide(std::int32_t ticks_to_next_rest) {
    busy_count = ticks_to_next_rest > 0 ? std::max(0, busy_ticks - ticks_to_next_rest) : 0;
    visible = false;
    restart();
    cycle = 1;
  }
  std::string State() const {
    return std::to_string(cycle) + " " + std::to_string(busy_count) + " " +
           std::to_string(rest_count) + " " + (visible ? "shown" : "hidden") + " " +
           std::to_string(busy_ticks);
  }

  const TimerApi& clock_;
  std::int32_t cycle = 1;
  std::int32_t busy_ticks = 30;
  std::int32_t rest_ticks = 20;
  std::int32_t busy_count = 0;
  std::int32_t rest_count = 0;
  bool visible = false;
  std::function<void()> restart;
  std::function<void()> observe;
  std::vector<std::string> log;
  std::vector<std::int32_t> prepared_at_busy_count;
};

// The model driven by a plain 100 ms timer, restarted at each work period's start.
struct PlainTimerRun {
  PlainTimerRun() : model(timers) {
    model.restart = [this] { Start(); };
    Start();
  }
  void Start() {
    timer = timers.StartPeriodic(100, [this] { model.OnTick(); });
  }
  FakeTimerApi timers;
  CycleModel model;
  std::unique_ptr<Timer> timer;
};

// The same model driven by the tick source.
struct TickSourceRun {
  TickSourceRun() : model(timers), source(timers, model) {
    model.restart = [this] { source.Restart(); };
    source.SetEnabled(true);
  }
  FakeTimerApi timers;
  CycleModel model;
  TickSource source;
};

TEST(TickSourceTest, DeliversTheTicksOfAPlainTimerOverRandomEventSequences) {
  int rests_seen = 0;
  for (unsigned seed = 1; seed <= 150; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    PlainTimerRun plain;
    TickSourceRun ours;
    for (int step = 0; step < 250; ++step) {
      const int event = between(0, 9);
      if (event <= 4) {
        // Time passes: mostly short spans, sometimes a long idle stretch.
        const int ms = event == 0 ? between(1000, 20000) : between(1, 450);
        plain.timers.Advance(ms);
        ours.timers.Advance(ms);
      } else {
        // Whatever reads or changes the cycle first has the owed ticks delivered.
        TickSource::Change change(ours.source);
        const int new_length = between(1, 80);
        const int postponement = between(-1, 60);
        for (CycleModel* model : {&plain.model, &ours.model}) {
          if (event == 5 && model->cycle == 1) {
            model->visible = !model->visible;  // the panel opens or closes during work
          } else if (event == 6) {
            model->busy_ticks = new_length;
          } else if (event == 7 && model->cycle == 0) {
            model->Hide(postponement);  // a postponement or a skip from the rest screen
          }
        }
      }
      ours.source.CatchUp();
      ASSERT_EQ(ours.model.State(), plain.model.State()) << "seed " << seed << " step " << step;
      ASSERT_EQ(ours.model.log, plain.model.log) << "seed " << seed << " step " << step;
    }
    rests_seen += static_cast<int>(plain.model.log.size());
    EXPECT_LE(ours.timers.fired(), plain.timers.fired()) << "seed " << seed;
  }
  EXPECT_GT(rests_seen, 1000);
}

// With timers that fire late, as on a loaded machine, the count still follows the clock: no
// tick comes before its moment, none is lost, and the source never runs two timers at once.
TEST(TickSourceTest, LateTimersDeliverEveryTickOwedAndNoneEarly) {
  for (unsigned seed = 1; seed <= 60; ++seed) {
    std::mt19937 random(seed);
    const auto between = [&](int low, int high) {
      return std::uniform_int_distribution<int>(low, high)(random);
    };
    TickSourceRun ours;
    ours.timers.set_lateness([&] { return static_cast<std::int64_t>(between(0, 40)); });
    std::int64_t anchor = ours.timers.NowMilliseconds();
    std::int64_t ticks_since_anchor = 0;
    ours.model.restart = [&] {
      ours.source.Restart();
      anchor = ours.timers.NowMilliseconds();
      ticks_since_anchor = 0;
    };
    ours.model.observe = [&] {
      ++ticks_since_anchor;
      EXPECT_LE(anchor + ticks_since_anchor * 100, ours.timers.NowMilliseconds())
          << "a tick came early, seed " << seed;
    };
    for (int step = 0; step < 200; ++step) {
      const int event = between(0, 6);
      if (event <= 3) {
        ours.timers.Advance(event == 0 ? between(1000, 9000) : between(1, 300));
      } else {
        TickSource::Change change(ours.source);
        if (event == 4 && ours.model.cycle == 1) {
          ours.model.visible = !ours.model.visible;
        } else if (event == 5) {
          ours.model.busy_ticks = between(1, 80);
        } else if (event == 6 && ours.model.cycle == 0) {
          ours.model.Hide(between(-1, 60));
        }
      }
      ours.source.CatchUp();
      EXPECT_EQ(ticks_since_anchor, (ours.timers.NowMilliseconds() - anchor) / 100)
          << "seed " << seed << " step " << step;
      EXPECT_LE(ours.timers.running(), 1) << "seed " << seed << " step " << step;
    }
  }
}

// Two wake-ups: one a second before the rest to let the client prepare it, one on its tick.
TEST(TickSourceTest, AHiddenWorkPeriodCostsAWakeUpToPrepareAndOneForTheRest) {
  TickSourceRun ours;
  ours.model.busy_ticks = 27000;
  ours.source.Replan();
  ours.timers.Advance((27000 - TickSource::kPrepareTicks) * 100);
  EXPECT_EQ(ours.timers.fired(), 0);
  EXPECT_TRUE(ours.model.prepared_at_busy_count.empty());
  ours.timers.Advance(100);
  EXPECT_EQ(ours.timers.fired(), 1);
  EXPECT_EQ(ours.model.prepared_at_busy_count,
            std::vector<std::int32_t>{27000 - TickSource::kPrepareTicks + 1});
  ours.timers.Advance((TickSource::kPrepareTicks - 1) * 100);
  EXPECT_EQ(ours.timers.fired(), 1);
  EXPECT_EQ(ours.model.cycle, 1);
  ours.timers.Advance(100);
  EXPECT_EQ(ours.timers.fired(), 2);
  EXPECT_EQ(ours.model.cycle, 0);
  EXPECT_TRUE(ours.source.periodic() || ours.timers.running() == 1);
  // While the rest shows, every tick comes on time.
  ours.timers.Advance(1000);
  EXPECT_EQ(ours.model.rest_count, 10);
  // The next work period prepares again, once; one too short to prepare for does not.
  ours.timers.Advance((ours.model.rest_ticks - 10 + 1 + 27000) * 100);
  EXPECT_EQ(ours.model.prepared_at_busy_count.size(), 2u);
  ours.model.busy_ticks = TickSource::kPrepareTicks;
  {
    TickSource::Change change(ours.source);
    ours.model.Hide(0);
  }
  ours.timers.Advance((TickSource::kPrepareTicks + 1) * 100);
  EXPECT_EQ(ours.model.cycle, 0);
  EXPECT_EQ(ours.model.prepared_at_busy_count.size(), 2u);
}

TEST(TickSourceTest, OwedTicksAreDeliveredBeforeAChange) {
  TickSourceRun ours;
  ours.model.busy_ticks = 1000;
  ours.source.Replan();
  ours.timers.Advance(250);
  EXPECT_EQ(ours.model.busy_count, 0);
  {
    TickSource::Change change(ours.source);
    EXPECT_EQ(ours.model.busy_count, 2);
    ours.model.busy_ticks = 1;  // shorter than the work counted so far
  }
  ours.timers.Advance(49);
  EXPECT_EQ(ours.model.cycle, 1);
  ours.timers.Advance(1);
  EXPECT_EQ(ours.model.cycle, 0);  // on the next tick, on time
}

TEST(TickSourceTest, ADisabledSourceDeliversNothingAndRestartKeepsItOff) {
  FakeTimerApi timers;
  CycleModel model(timers);
  TickSource source(timers, model);
  source.Restart();
  timers.Advance(10000);
  source.CatchUp();
  EXPECT_EQ(model.busy_count, 0);
  EXPECT_EQ(timers.running(), 0);
  source.SetEnabled(true);
  timers.Advance(1000);
  source.CatchUp();
  EXPECT_EQ(model.busy_count, 10);
  source.SetEnabled(false);
  timers.Advance(1000);
  source.CatchUp();
  EXPECT_EQ(model.busy_count, 10);
}

}  // namespace
}  // namespace kt
