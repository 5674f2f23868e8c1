#include "platform/linux/wayland/keyboard_focus_wait.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kt::gtk {
namespace {

constexpr std::int64_t kGrace = KeyboardFocusWait::kGraceMicroseconds;

// What a surface hears, in order, and whether it counts as refused at the end.
struct Step {
  enum Kind { kFrame, kCaughtUp, kFocus, kBlur, kAskAgain, kStop } kind;
  std::int64_t at = 0;  // microseconds; for kFrame and kAskAgain
};

struct Case {
  std::string name;
  std::vector<Step> steps;
  std::int64_t asked_at;
  bool refused;
};

class KeyboardFocusWaitTest : public ::testing::TestWithParam<Case> {};

TEST_P(KeyboardFocusWaitTest, TellsARefusalOnlyOnceTheCompositorHasPlainlyAnswered) {
  KeyboardFocusWait wait;
  for (const Step& step : GetParam().steps) {
    switch (step.kind) {
      case Step::kFrame:
        wait.FrameShown(step.at);
        break;
      case Step::kCaughtUp:
        wait.CompositorCaughtUp();
        break;
      case Step::kFocus:
        wait.FocusChanged(true);
        break;
      case Step::kBlur:
        wait.FocusChanged(false);
        break;
      case Step::kAskAgain:
        wait.AskedAgain(step.at);
        break;
      case Step::kStop:
        wait.Stop();
        break;
    }
  }
  EXPECT_EQ(wait.Refused(GetParam().asked_at), GetParam().refused);
}

INSTANTIATE_TEST_SUITE_P(
    Cases,
    KeyboardFocusWaitTest,
    ::testing::Values(
        Case{"NoFrameYet", {}, kGrace * 5, false},
        Case{"FrameButNoAnswer", {{Step::kFrame, 100}}, 100 + kGrace * 5, false},
        Case{"AnsweredWithoutFocusWithinTheGrace",
             {{Step::kFrame, 100}, {Step::kCaughtUp}},
             100 + kGrace - 1,
             false},
        Case{"AnsweredWithoutFocusAfterTheGrace",
             {{Step::kFrame, 100}, {Step::kCaughtUp}},
             100 + kGrace,
             true},
        Case{"FocusGiven",
             {{Step::kFrame, 100}, {Step::kFocus}, {Step::kCaughtUp}},
             100 + kGrace * 5,
             false},
        Case{"FocusGivenThenTakenAway",
             {{Step::kFrame, 100}, {Step::kFocus}, {Step::kCaughtUp}, {Step::kBlur}},
             100 + kGrace,
             true},
        // A later frame is not a new start: the wait counts from the first.
        Case{"LaterFramesKeepTheFirstStart",
             {{Step::kFrame, 100}, {Step::kCaughtUp}, {Step::kFrame, 100 + kGrace}},
             100 + kGrace,
             true},
        Case{"StoppedAsking",
             {{Step::kFrame, 100}, {Step::kCaughtUp}, {Step::kStop}},
             100 + kGrace * 5,
             false},
        // Lost and asked for again (KWin's take-back): the old answer does not count, and the
        // grace runs from the new request.
        Case{"LostAndAskedAgainBeforeTheNewAnswer",
             {{Step::kFrame, 100},
              {Step::kCaughtUp},
              {Step::kFocus},
              {Step::kBlur},
              {Step::kAskAgain, 100 + kGrace * 3}},
             100 + kGrace * 5,
             false},
        Case{"LostAndAskedAgainWithinTheNewGrace",
             {{Step::kFrame, 100},
              {Step::kCaughtUp},
              {Step::kFocus},
              {Step::kBlur},
              {Step::kAskAgain, 100 + kGrace * 3},
              {Step::kCaughtUp}},
             100 + kGrace * 4 - 1,
             false},
        Case{"LostAndAskedAgainInVain",
             {{Step::kFrame, 100},
              {Step::kCaughtUp},
              {Step::kFocus},
              {Step::kBlur},
              {Step::kAskAgain, 100 + kGrace * 3},
              {Step::kCaughtUp}},
             100 + kGrace * 4,
             true},
        Case{"LostAndGivenBackAfterAskingAgain",
             {{Step::kFrame, 100},
              {Step::kCaughtUp},
              {Step::kFocus},
              {Step::kBlur},
              {Step::kAskAgain, 100 + kGrace * 3},
              {Step::kFocus},
              {Step::kCaughtUp}},
             100 + kGrace * 5,
             false},
        // Asking again is no start where no frame asked yet.
        Case{"AskedAgainBeforeAFrame",
             {{Step::kAskAgain, 100}, {Step::kCaughtUp}},
             100 + kGrace * 5,
             false},
        // Asked again after a stop: the old round trip's answer does not count.
        Case{"AskedAgainAfterAStop",
             {{Step::kFrame, 100}, {Step::kCaughtUp}, {Step::kStop}, {Step::kFrame, 200}},
             200 + kGrace * 5,
             false}),
    [](const ::testing::TestParamInfo<Case>& param_info) { return param_info.param.name; });

}  // namespace
}  // namespace kt::gtk
