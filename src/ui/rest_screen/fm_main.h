#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/image_api.h"
#include "platform/window_system.h"
#include "ui/toolkit/control_array.h"
#include "ui/toolkit/form.h"
#include "ui/toolkit/image.h"
#include "ui/toolkit/label.h"
#include "ui/toolkit/line.h"
#include "ui/toolkit/timer_control.h"

namespace kt {
class ProductSettings;
class TimerApi;
}  // namespace kt

namespace kt::ui {

// The main form: a borderless, black, screen-sized form, hidden while the user works, and the
// rest screen while a rest runs. It owns its elements and the members of the rest screen: the
// wake mode and its use counts, and the rotation of the large picture.
class fmMain {
 public:
  static constexpr std::string_view kCaption = "Korvel Bremo (Take a break 休息一会～)";
  static constexpr double kDesignedWidth = 734;
  static constexpr double kDesignedHeight = 572;

  fmMain(WindowSystem& windows,
         TextMeasurer& measurer,
         ImageApi& images,
         TimerApi& timers,
         ProductSettings& settings);
  fmMain(const fmMain&) = delete;
  fmMain& operator=(const fmMain&) = delete;

  Form& form() { return form_; }
  const Form& form() const { return form_; }

  // Lays the rest screen out for the form's current scale size; run once, at load.
  void LayOutRestScreen();
  // Places labTips for its current text: centred, 40 pixels above imWater.
  void PlaceTips();
  // Puts the next entry of the custom picture rotation into imAid. Throws kt::Error when a
  // picture file exists but cannot be decoded, after the rotation has moved on.
  void NextClip();
  // Gives imAid the built-in chart.
  void ShowBuiltinAid();

  // The elements, in stacking order from the top (earlier covers later).
  ControlArray<Image> imMode{"imMode", 4};
  Image imEyesAid{"imEyesAid"};
  Image imZ{"imZ"};
  Label labConf{"labConf", LabelSizing::kFixed};
  Image imErr{"imErr"};
  ControlArray<Image> imPwdNew2{"imPwdNew2", 3};
  Image imN{"imN"};
  ControlArray<Image> imPWD{"imPWD", 3};
  Line lnHold{"lnHold"};
  Line lnBack{"lnBack"};
  Label labTips{"labTips", LabelSizing::kSizedToText};
  Image imAid{"imAid"};
  Image imMove{"imMove"};
  Image imWater{"imWater"};
  Image imEye{"imEye"};
  Image imA{"imA"};

  // One-shot of the wake-code entry: brings imN back after a refused wake. Disabled at start.
  // (The cycle timer tmrNap is the core's tick source.)
  TimerControl tmrA;

  // Wake mode: 0 locked, 1 long postponement, 2 short postponement, 3 skip; imMode(WakeMode)
  // is the one mode picture that shows.
  std::int32_t WakeMode = 2;
  // Postponements granted: [0] long, [1] short, [2] skips (over the whole run).
  std::array<std::int32_t, 3> ModeUses{0, 0, 0};
  bool SkipUsed = false;

  // The custom picture rotation, in memory only.
  std::string ClipListText;
  std::vector<std::string> ClipEntries;
  std::int32_t ClipCount = 0;
  std::int32_t ClipIndex = 0;

  // Set once the unload handler has run the core's leave routine.
  bool CleanedUp = false;

 private:
  void BuildElements();
  void LoadClipEntries(const std::string& list_text);

  ImageApi& images_;
  ProductSettings& settings_;
  Form form_;
};

}  // namespace kt::ui
