/*
 * Shows the colour dialog and carries its custom colours from one call to the next. The public
 * methods go through FillCustomColors first, so the array exists before it is read or written.
 * cdChooseColor lends the dialog a copy in the request and stores the edited copy back, even after
 * a cancel.
 */
#include "dialogs/g_color_dialog.h"

#include "dialogs/common_dialog_call.h"

namespace kt {

namespace {

// Colour flags.
constexpr std::uint32_t kCcRgbInit = 1;
constexpr std::uint32_t kCcFullOpen = 2;
constexpr std::uint32_t kCcPreventFullOpen = 4;
constexpr std::uint32_t kCcEnableHook = 16;
constexpr std::uint32_t kCcEnableTemplate = 32;
constexpr std::uint32_t kCcSolidColor = 128;
constexpr std::uint32_t kCcAnyColor = 256;

}  // namespace

// Reads the system colours once only; a second fill would overwrite colours the user or
// SetCustomColor has put in.
void GColorDialog::FillCustomColors() {
  if (custom_colors_) {
    return;
  }
  std::array<std::uint32_t, 16> colors{};
  for (int i = 0; i < 16; ++i) {
    colors[static_cast<std::size_t>(i)] = call_.dialogs().SystemColor(i);
  }
  custom_colors_ = colors;
}

std::int32_t GColorDialog::CustomColor(int i) {
  FillCustomColors();
  if (i < 0 || i > 15) {
    return -1;
  }
  return static_cast<std::int32_t>((*custom_colors_)[static_cast<std::size_t>(i)]);
}

void GColorDialog::SetCustomColor(int i, std::int32_t iValue) {
  FillCustomColors();
  if (i < 0 || i > 15) {
    return;
  }
  (*custom_colors_)[static_cast<std::size_t>(i)] = static_cast<std::uint32_t>(iValue);
}

bool GColorDialog::cdChooseColor(std::int32_t& color,
                                 bool any_color,
                                 bool full_open,
                                 bool disable_full_open,
                                 WindowHandle owner,
                                 std::uint32_t /*flags*/,
                                 bool hook,
                                 DialogEventSink* event_sink) {
  call_.ResetOutcome();
  FillCustomColors();
  ColorRequest request;
  request.owner = OwnerOrNone(owner);
  request.color = static_cast<std::uint32_t>(color);
  request.custom_colors = *custom_colors_;
  // kCcRgbInit makes the dialog start at request.color. With any_color and full_open the sum is
  // 256 + 1 + 2 = 259.
  request.flags = (any_color ? kCcAnyColor : kCcSolidColor) | kCcRgbInit |
                  (full_open ? kCcFullOpen : 0) | (disable_full_open ? kCcPreventFullOpen : 0);
  request.flags &= ~(kCcEnableHook | kCcEnableTemplate);
  // The hook and its flag are set together, since the dialog calls the hook only when the flag is
  // there.
  if (hook) {
    request.hook = call_.Hook();
    request.flags |= kCcEnableHook;
  }
  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowColorDialog(request); });
  // The dialog edits the custom colours in place, whatever the user ends with.
  custom_colors_ = request.custom_colors;
  if (!call_.Accepted(outcome)) {
    color = -1;
    return false;
  }
  color = static_cast<std::int32_t>(request.color);
  return true;
}

}  // namespace kt
