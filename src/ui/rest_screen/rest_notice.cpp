#include "ui/rest_screen/rest_notice.h"

#include <optional>
#include <vector>

#include "platform/text_catalogue.h"
#include "toolkit/form_font.h"
#include "toolkit/units.h"

namespace kt::ui {

namespace {

constexpr Color kBlack{0, 0, 0};
// The rest screen's tip colour and face, a little larger: the notice is read at a glance.
constexpr Color kCountColor{128, 128, 255};
constexpr double kCountFontPoints = 12;
// The closed panel's opacity, so that the notice is as see-through as the rest screen.
constexpr std::uint8_t kNoticeOpacity = 210;

FormWindowSpec NoticeSpec() {
  FormWindowSpec spec;
  // Not the product name alone, which is the message boxes' title.
  spec.caption = "Korvel Tavio 休息提示";
  spec.icon_name = "appIcon";
  spec.background = kBlack;
  spec.borderless = true;
  spec.bounds = {0, 0, fmNotice::kWidth, fmNotice::kHeight};
  spec.role = WindowRole::kNotice;
  return spec;
}

}  // namespace

fmNotice::fmNotice(WindowSystem& windows, TextMeasurer& measurer)
    : form_(windows, measurer, NoticeSpec()) {
  labCount.SetFont({std::string(kDefaultFontFace), kCountFontPoints, false});
  labCount.SetForeColor(kCountColor);
  form_.Add(labCount);
}

std::string fmNotice::CountText(std::int32_t seconds_to_rest) {
  const auto count = static_cast<unsigned long>(seconds_to_rest < 0 ? 0 : seconds_to_rest);
  return FillIn(TrPlural("%d 秒后休息", "%d 秒后休息", count), "%d",
                std::to_string(seconds_to_rest));
}

void fmNotice::Show(std::int32_t seconds_to_rest) {
  labCount.SetCaption(CountText(seconds_to_rest));
  labCount.Move((kWidth - labCount.Width()) / 2, (kHeight - labCount.Height()) / 2);
  if (!form_.Visible()) {
    Place();
    form_.SetOpacity(kNoticeOpacity);
    form_.Show();
    form_.SetTopmost();
  }
}

void fmNotice::Hide() {
  if (form_.Visible()) {
    form_.Hide();
  }
}

void fmNotice::Place() {
  WindowSystem& windows = form_.Windows();
  const ScreenMetrics screen = windows.PrimaryScreen();
  MonitorArea primary{0, 0, screen.width_pixels, screen.height_pixels, true};
  if (const std::optional<std::vector<MonitorArea>> monitors = windows.Monitors()) {
    for (const MonitorArea& monitor : *monitors) {
      if (monitor.primary) {
        primary = monitor;
      }
    }
  }
  const double twips_per_pixel = TwipsPerPixel(kBaseDpi);
  const double right = PixelsToTwips(primary.left + primary.width, screen.dpi);
  const double bottom = PixelsToTwips(primary.top + primary.height, screen.dpi);
  form_.Move(right - (kWidth + kMargin) * twips_per_pixel,
             bottom - (kHeight + kMargin) * twips_per_pixel, kWidth * twips_per_pixel,
             kHeight * twips_per_pixel);
}

}  // namespace kt::ui
