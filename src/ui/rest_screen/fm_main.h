#pragma once

#include <functional>
#include <string_view>

#include "core/rest_screen.h"
#include "platform/image_api.h"
#include "platform/window_system.h"
#include "toolkit/control_array.h"
#include "toolkit/form.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/line.h"
#include "toolkit/timer_control.h"
#include "ui/rest_screen/rest_notice.h"

namespace kt {
class TimerApi;
}  // namespace kt

namespace kt::ui {

// The main form: a borderless, black, screen-sized form, hidden while the user works, and the
// rest screen while a rest runs. It owns its elements and draws what the core asks for through
// its intents (RestScreen); the wake modes' rules and the picture rotation are the core's.
class fmMain : public RestScreen {
 public:
  static constexpr std::string_view kCaption = "Korvel Bremo (Take a break 休息一会～)";
  static constexpr double kDesignedWidth = 734;
  static constexpr double kDesignedHeight = 572;

  fmMain(WindowSystem& windows, TextMeasurer& measurer, ImageApi& images, TimerApi& timers);
  fmMain(const fmMain&) = delete;
  fmMain& operator=(const fmMain&) = delete;

  Form& form() { return form_; }
  const Form& form() const { return form_; }

  // Lays the rest screen out for the form's current scale size; run once, at load.
  void LayOutRestScreen();
  // At each rest and panel opening: when the primary monitor's size is not the form's any
  // more, moves the form over it and lays the rest screen out again (the wake mode and the
  // entry cells as they are), then tells on_resized.
  void FitToPrimaryScreen();
  // Called after FitToPrimaryScreen resized the form; the panel places itself again.
  std::function<void()> on_resized;
  // Places labTips for its current text: centred, 40 pixels above imWater.
  void PlaceTips();
  // Shows the form modeless and keeps it above all other windows.
  void ShowOnTop();
  // Every wake-code entry cell shows the blank digit imZ.
  void BlankEntryCells();

  // RestScreen:
  bool Shown() const override;
  void ShowRest() override;
  void HideRest() override;
  void SetTips(std::string_view caption) override;
  double ProgressTrackLength() const override;
  void SetProgress(double end) override;
  // Puts the picture into imAid, decoded at imAid's size; the chart it replaces is kept in
  // imEyesAid.
  void ShowClip(std::string_view path) override;
  // Gives imAid the built-in chart.
  void ShowBuiltinAid() override;
  void ShowWakeMode(WakeMode mode) override;
  void ShowNotice(std::int32_t seconds_to_rest) override;
  void HideNotice() override;
  void SetHoldProblem(std::string_view line) override;

  fmNotice& notice() { return notice_; }

  // The elements, in stacking order from the top (earlier covers later).
  ControlArray<Image> imMode{"imMode", 4};  // the wake-mode button; the core's mode shows
  Image imEyesAid{"imEyesAid"};  // hidden store of the built-in chart while a picture shows
  Image imZ{"imZ"};              // hidden blank digit, the picture of an entry cell not set
  Label labConf{"labConf", LabelSizing::kFixed};        // the hint how to open the settings
  Image imErr{"imErr"};                                 // wrong-code mark, over the confirm tick
  ControlArray<Image> imPwdNew2{"imPwdNew2", 3};        // the three wake-code entry cells
  Image imN{"imN"};                                     // the confirm tick of the entered code
  ControlArray<Image> imPWD{"imPWD", 3};                // hidden pictures of the digits 0, 1, 2
  Line lnHold{"lnHold"};                                // the rest's progress, grows along lnBack
  Line lnBack{"lnBack"};                                // the progress track across the top
  Label labTips{"labTips", LabelSizing::kSizedToText};  // the tip above the suggestions
  Label labHold{"labHold", LabelSizing::kSizedToText};  // typing is not held: what to do
  Image imAid{"imAid"};      // the large picture: the chart or the user's own picture
  Image imMove{"imMove"};    // the suggestion to stretch, right of imWater
  Image imWater{"imWater"};  // the suggestion to drink, in the middle
  Image imEye{"imEye"};      // the suggestion to rest the eyes, left of imWater
  Image imA{"imA"};          // the alert under imN, seen while tmrA hides the tick

  // One-shot of the wake-code entry: brings imN back after a refused wake. Disabled at start.
  // (The cycle timer tmrNap is the core's tick source.)
  TimerControl tmrA;

  // Set once the unload handler has run the core's leave routine.
  bool CleanedUp = false;

 private:
  void BuildElements();
  // Places the elements for the form's current scale size.
  void PlaceElements();

  // Places labHold for its current text: centred above labTips.
  void PlaceHoldProblem();

  WindowSystem& windows_;
  ImageApi& images_;
  Form form_;
  fmNotice notice_;
};

}  // namespace kt::ui
