#include "ui/panel/settings_panel.h"

#include <cmath>
#include <exception>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <utility>

#include "core/mdl_sovane.h"
#include "dialogs/fm_dlg_ext.h"
#include "platform/dialog_api.h"
#include "platform/image_api.h"
#include "platform/session_api.h"
#include "platform/text_catalogue.h"
#include "settings/autostart_value.h"
#include "settings/mdl_registry.h"
#include "ui/panel/autostart_registration.h"
#include "ui/panel/product_texts.h"
#include "ui/rest_screen/fm_main.h"

namespace kt::ui {

namespace {

constexpr Color kPwdFrameColor{0, 0, 0};
constexpr Color kPwdCaptionColor{128, 128, 128};
constexpr Color kWindowTextColor{0, 0, 0};
constexpr double kPwdCaptionPoints = 8.25;
constexpr double kCornerGap = 10;
constexpr char32_t kEscape = 27;

// Pairs a selectable length with the place of its marker, given as an offset from the face's
// top-left corner, so it holds wherever the face is moved.
struct Option {
  std::int32_t minutes = 0;
  MarkerOffset marker;
};

// By click-spot index: work from the shortest, rest from the longest.
constexpr Option kWorkOptions[4] = {{45, {24, 48}},
                                    {60, {45, 115}},
                                    {75, {104, 160}},
                                    {90, {192, 182}}};
constexpr Option kRestOptions[4] = {{10, {168, 46}},
                                    {7, {228, 62}},
                                    {5, {272, 94}},
                                    {3, {280, 148}}};

// Click spots, also measured from the face's corner. Their order must match the option tables
// above, because the index of the clicked spot selects the option.
constexpr RectF kWorkSpots[4] = {{30, 64, 49, 50},
                                 {50, 131, 54, 52},
                                 {111, 175, 62, 62},
                                 {196, 184, 73, 73}};
constexpr RectF kRestSpots[4] = {{176, 60, 49, 49},
                                 {240, 80, 41, 41},
                                 {280, 116, 38, 38},
                                 {304, 160, 30, 30}};
constexpr double kDigitLefts[3] = {104, 145, 184};

// Whole minutes of a length in ticks, rounded halves to even (the default rounding mode).
double WholeMinutes(std::int32_t ticks) {
  return std::nearbyint(static_cast<double>(ticks) / kTicksPerMinute);
}

}  // namespace

// Finds the nearest 15-minute step above 45 and limits it to the four options. 75 minutes give (75
// - 45) / 15 = 2, the third option; 50 minutes give 0.33, rounded to 0, the first; 100 minutes
// give 4 and take the last. Lengths below 45 end at the first option too.
MarkerOffset WorkMarkerOffset(std::int32_t busy_ticks) {
  const double k = std::nearbyint((WholeMinutes(busy_ticks) - 45) / 15);
  if (k >= 3) {
    return kWorkOptions[3].marker;
  }
  if (k == 2 || k == 1) {
    return kWorkOptions[static_cast<int>(k)].marker;
  }
  return kWorkOptions[0].marker;
}

// The rest options are not evenly spaced, so lengths are compared one by one: 10 minutes or more
// take the first marker, exactly 7 and 5 take their own, and the remaining lengths share the last.
MarkerOffset RestMarkerOffset(std::int32_t rest_ticks) {
  const double m = WholeMinutes(rest_ticks);
  if (m >= 10) {
    return kRestOptions[0].marker;
  }
  if (m == 7) {
    return kRestOptions[1].marker;
  }
  if (m == 5) {
    return kRestOptions[2].marker;
  }
  return kRestOptions[3].marker;
}

SettingsPanel::SettingsPanel(fmMain& main,
                             const mdlSovane& core,
                             SovaneCommands& commands,
                             SettingsPanelPorts ports)
    : main_(main), core_(core), commands_(commands), ports_(std::move(ports)) {
  // The elements are complete before the callbacks are connected, so no command or key can reach a
  // half-built panel. InitPanel is not called here; the owner has to do that before the panel
  // shows current values.
  BuildElements();
  Stack();
  commands_.ConnectShowPanel([this](bool show) { ShowPanel(show); });
  main_.form().on_key_press = [this](char32_t character) { Form_KeyPress(character); };
}

// Both callbacks capture this object, and the form and the commands are only referenced, not
// owned. Left connected, they would call into a destroyed panel.
SettingsPanel::~SettingsPanel() {
  commands_.ConnectShowPanel(nullptr);
  main_.form().on_key_press = nullptr;
}

void SettingsPanel::BuildElements() {
  const double x0 = kDesignedLeft;
  const double y0 = kDesignedTop;
  const auto picture = [this, x0, y0](Image& image, std::string_view name, double left,
                                      double top) {
    image.SetPicture(Picture(ports_.images.BuiltinPicture(name)));
    image.Move(x0 + left, y0 + top);
  };

  picture(cfPanel, "cfPanel", 0, 0);
  // The markers are designed on the face's corner; set-up puts them on their options.
  picture(cfWork, "cfWork", 0, 0);
  picture(cfRest, "cfRest", 0, 0);
  for (int i = 0; i < 4; ++i) {
    const RectF work = kWorkSpots[i];
    cfWorkTime(i).SetBounds({x0 + work.left, y0 + work.top, work.width, work.height});
    const RectF rest = kRestSpots[i];
    cfRestTime(i).SetBounds({x0 + rest.left, y0 + rest.top, rest.width, rest.height});
  }
  cfSite.SetBounds({x0 + 200, y0 + 16, 153, 33});
  shPwd.SetBounds({x0 + 96, y0 + 296, 129, 41});
  shPwd.SetFillColor(kPwdFrameColor);
  labPwd.SetFont({std::string(kDefaultFontFace), kPwdCaptionPoints, false});
  labPwd.SetForeColor(kPwdCaptionColor);
  labPwd.SetCaption(Tr("唤醒密码"));
  labPwd.Move(x0 + 136, y0 + 282);
  for (int i = 0; i < 3; ++i) {
    imPwdNew(i).SetBounds({x0 + kDigitLefts[i], y0 + 301, 32, 32});
  }
  picture(cfClose, "cfClose", 248, 280);
  cfClose.SetToolTipText(Tr("完成"));
  picture(cfExit, "cfExit", 336, 336);
  cfExit.SetToolTipText(Tr("双击>>彻底关闭提醒"));
  picture(cfView, "cfView", 16, 336);
  cfView.SetToolTipText(Tr("设置显示图片列表"));
  // Beside the list icon, on bare face: it covers no other control and moves none. Set-up shows
  // the setting in force.
  natural_breaks_pictures_ = {Picture(ports_.images.BuiltinPicture("cfNaturalBreaks0")),
                              Picture(ports_.images.BuiltinPicture("cfNaturalBreaks1"))};
  cfNaturalBreaks.SetPicture(natural_breaks_pictures_[1]);
  cfNaturalBreaks.Move(x0 + 40, y0 + 336);

  picture(cfList, "cfList", 24, 64);
  cfTitle.SetForeColor(kWindowTextColor);
  cfTitle.SetCaption(Tr("自定义展示图片 (尺寸:800x400像素)"));
  cfTitle.Move(x0 + 32, y0 + 80);
  cfFiles.SetBounds({x0 + 32, y0 + 104, 305, 220});
  picture(cfAppend, "cfAppend", 248, 72);
  cfAppend.SetToolTipText(Tr("增加图片"));
  picture(cfRemove, "cfRemove", 272, 72);
  cfRemove.SetToolTipText(Tr("删除图片"));
  picture(cfHide, "cfHide", 312, 72);
  cfHide.SetToolTipText(Tr("隐藏图片列表"));

  cfWorkTime.SetOnClick([this](std::int16_t i) { cfWorkTime_Click(i); });
  cfRestTime.SetOnClick([this](std::int16_t i) { cfRestTime_Click(i); });
  imPwdNew.SetOnClick([this](std::int16_t i) { imPwdNew_Click(i); });
  cfClose.on_click = [this] { cfClose_Click(); };
  cfExit.on_double_click = [this] { cfExit_DblClick(); };
  cfSite.on_double_click = [this] { cfSite_DblClick(); };
  cfView.on_click = [this] { cfView_Click(); };
  cfNaturalBreaks.on_click = [this] { cfNaturalBreaks_Click(); };
  cfAppend.on_click = [this] { cfAppend_Click(); };
  cfRemove.on_click = [this] { cfRemove_Click(); };
  cfHide.on_click = [this] { cfHide_Click(); };
}

void SettingsPanel::Stack() {
  // Each element goes over all before it, so the list runs from the bottom up.
  Form& form = main_.form();
  for (Element* element :
       std::initializer_list<Element*>{&cfPanel, &cfWork, &cfRest, &cfView, &cfNaturalBreaks,
                                       &cfExit, &cfClose, &labPwd, &shPwd}) {
    form.AddOnTop(*element);
  }
  for (int i = 0; i < 4; ++i) {
    form.AddOnTop(cfWorkTime(i));
  }
  for (int i = 0; i < 4; ++i) {
    form.AddOnTop(cfRestTime(i));
  }
  for (int i = 2; i >= 0; --i) {
    form.AddOnTop(imPwdNew(i));
  }
  for (Element* element : std::initializer_list<Element*>{&cfSite, &cfList, &cfHide, &cfTitle,
                                                          &cfAppend, &cfRemove, &cfFiles}) {
    form.AddOnTop(*element);
  }
}

template <typename Visit>
void SettingsPanel::ForEachMovable(Visit visit) {
  visit(cfView);
  visit(cfNaturalBreaks);
  visit(cfExit);
  visit(cfClose);
  visit(cfList);
  visit(cfFiles);
  visit(cfTitle);
  visit(cfHide);
  visit(cfAppend);
  visit(cfRemove);
  visit(labPwd);
  visit(shPwd);
  for (int i = 0; i < 3; ++i) {
    visit(imPwdNew(i));
  }
  visit(cfSite);
  for (int i = 0; i < 4; ++i) {
    visit(cfRestTime(i));
    visit(cfWorkTime(i));
  }
}

void SettingsPanel::InitPanel() {
  PlaceInCorner();
  // The hand over everything that takes a click.
  const CursorShape hand = main_.imN.MouseIcon();
  for (Element* element : std::initializer_list<Element*>{
           &cfExit, &cfClose, &cfView, &cfNaturalBreaks, &cfHide, &cfAppend, &cfRemove, &cfSite}) {
    element->SetMouseIcon(hand);
  }
  for (int i = 0; i < 3; ++i) {
    imPwdNew(i).SetMouseIcon(hand);
  }
  for (int i = 0; i < 4; ++i) {
    cfRestTime(i).SetMouseIcon(hand);
    cfWorkTime(i).SetMouseIcon(hand);
  }

  // The list overlay closed, the markers on the lengths and the digits on the code in force.
  ShowClipList(false);
  const MarkerOffset work = WorkMarkerOffset(core_.BusyTicks);
  PlaceWorkMarker(work.x, work.y);
  const MarkerOffset rest = RestMarkerOffset(core_.RestTicks);
  PlaceRestMarker(rest.x, rest.y);
  for (int i = 0; i < 3; ++i) {
    PanelDigits[static_cast<std::size_t>(i)] = core_.StoredCode[static_cast<std::size_t>(i)];
    imPwdNew(i).SetPicture(main_.imPWD(PanelDigits[static_cast<std::size_t>(i)]).GetPicture());
  }
  ShowNaturalBreaks();

  // Log-on start registered, the earlier product cleared away.
  if (ports_.registry != nullptr && ports_.processes != nullptr) {
    RegisterAutostartAndRemoveEarlierProduct(*ports_.registry, *ports_.processes,
                                             ports_.standard_error);
  }
}

void SettingsPanel::PlaceInCorner() {
  // The face into the form's bottom-right corner, everything on it along.
  const Form& form = main_.form();
  const double old_left = std::nearbyint(cfPanel.Left());
  const double old_top = std::nearbyint(cfPanel.Top());
  cfPanel.Move(form.ScaleWidth() - cfPanel.Width() - kCornerGap,
               form.ScaleHeight() - cfPanel.Height() - kCornerGap);
  const double dx = std::nearbyint(cfPanel.Left() - old_left);
  const double dy = std::nearbyint(cfPanel.Top() - old_top);
  ForEachMovable([&](auto& element) {
    const RectF box = element.Bounds();
    element.Move(box.left + dx, box.top + dy);
  });
}

void SettingsPanel::ShowPanel(bool show) {
  // Opening the form during work changes how the cycle's ticks must come; the ticks owed by
  // now are counted first, and they may have started a rest.
  TickSource::Change change(commands_.tmrNap());
  Form& form = main_.form();
  if (show) {
    // The shortcut is not for a rest screen without the panel; its keys are held then, and a
    // rest that began in the ticks just counted is that case too.
    if (form.Visible() && !cfPanel.Visible() && core_.CycleState != CycleState::kWork) {
      return;
    }
    main_.labTips.SetVisible(false);
    if (core_.CycleState == CycleState::kWork) {
      main_.SetProgress(0);
    }
    if (form.Visible() && cfPanel.Visible()) {
      return;
    }
    if (!form.Visible()) {
      commands_.ClearEnteredCode();
      main_.BlankEntryCells();
      main_.ShowOnTop();
    }
  } else {
    // The chooser is the panel's: it goes with it, as its Cancel would close it, and nothing
    // it showed is stored.
    if (ports_.dialogs != nullptr) {
      ports_.dialogs->CancelOpenDialogs();
    }
    main_.labTips.SetVisible(true);
    if (core_.CycleState == CycleState::kWork) {
      main_.SetProgress(0);
      form.Hide();
    }
  }
  commands_.SetPanelShown(show);
  ShowClipList(false);
  for (Element* element :
       std::initializer_list<Element*>{&cfPanel, &cfExit, &cfClose, &cfView, &cfNaturalBreaks,
                                       &cfWork, &cfRest, &cfSite, &shPwd, &labPwd}) {
    element->SetVisible(show);
  }
  for (int i = 0; i < 3; ++i) {
    imPwdNew(i).SetVisible(show);
  }
  for (int i = 0; i < 4; ++i) {
    cfWorkTime(i).SetVisible(show);
  }
  for (int i = 0; i < 4; ++i) {
    cfRestTime(i).SetVisible(show);
  }
  form.SetOpacity(show ? kOpenOpacity : kClosedOpacity);
}

void SettingsPanel::ShowClipList(bool show) {
  for (Element* element : std::initializer_list<Element*>{&cfList, &cfTitle, &cfFiles, &cfHide,
                                                          &cfAppend, &cfRemove}) {
    element->SetVisible(show);
  }
}

void SettingsPanel::PlaceWorkMarker(double offset_x, double offset_y) {
  cfWork.Move(cfPanel.Left() + offset_x, cfPanel.Top() + offset_y);
}

void SettingsPanel::PlaceRestMarker(double offset_x, double offset_y) {
  cfRest.Move(cfPanel.Left() + offset_x, cfPanel.Top() + offset_y);
}

void SettingsPanel::ShowNaturalBreaks() {
  const bool on = core_.NaturalBreaks;
  cfNaturalBreaks.SetPicture(natural_breaks_pictures_[on ? 1 : 0]);
  cfNaturalBreaks.SetToolTipText(Tr(on ? kNaturalBreaksOnTip : kNaturalBreaksOffTip));
}

void SettingsPanel::cfWorkTime_Click(std::int16_t index) {
  const Option& option = kWorkOptions[index >= 1 && index <= 3 ? index : 0];
  PlaceWorkMarker(option.marker.x, option.marker.y);
  commands_.SetWorkLength(option.minutes);
}

void SettingsPanel::cfRestTime_Click(std::int16_t index) {
  const Option& option = kRestOptions[index >= 0 && index <= 2 ? index : 3];
  PlaceRestMarker(option.marker.x, option.marker.y);
  commands_.SetRestLength(option.minutes);
}

void SettingsPanel::imPwdNew_Click(std::int16_t index) {
  if (index < 0 || index > 2) {
    throw std::out_of_range("imPwdNew index");
  }
  const auto i = static_cast<std::size_t>(index);
  PanelDigits[i] = (PanelDigits[i] + 1) % 3;
  imPwdNew(index).SetPicture(main_.imPWD(PanelDigits[i]).GetPicture());
  commands_.SetStoredDigit(i, PanelDigits[i]);
}

void SettingsPanel::cfClose_Click() {
  ShowPanel(false);
  commands_.StoreProductTexts(ReleaseDateText, AuthorCreditText, ProductWebAddress);
}

void SettingsPanel::Form_KeyPress(char32_t character) {
  // A rest screen without the panel holds every key. Where the keyboard is held by a grab on
  // this form, the keys arrive here, and they must do nothing here either.
  if (main_.form().Visible() && !cfPanel.Visible()) {
    return;
  }
  if (character == kEscape) {
    cfClose_Click();
  }
}

// Removing the autostart value keeps the program from returning at the next log-on. It is not a
// lasting choice: InitPanel registers the value again when the program is next started by hand.
void SettingsPanel::cfExit_DblClick() {
  if (ports_.registry != nullptr) {
    try {
      ports_.registry->DeleteSettingValue(kRunRoot, kRunKeyPath, kAutostartValueName);
    } catch (const std::exception&) {
      // Quitting goes on; the reminder then starts again at the next log-on.
    }
  }
  // Kept as the last step, so nothing of the panel is used once unloading has begun.
  if (ports_.unload) {
    ports_.unload();
  }
}

void SettingsPanel::cfNaturalBreaks_Click() {
  commands_.SetNaturalBreaks(!core_.NaturalBreaks);
  // What the core holds now, so the switch never shows a state that is not in force.
  ShowNaturalBreaks();
}

void SettingsPanel::cfSite_DblClick() {
  ports_.session.OpenAddress(ProductWebAddress);
}

}  // namespace kt::ui

namespace kt::ui {

void SettingsPanel::cfView_Click() {
  while (cfFiles.ListCount() > 0) {
    cfFiles.RemoveItem(0);
  }
  const std::string stored = core_.StoredClipList();
  if (!stored.empty()) {
    std::size_t start = 0;
    for (;;) {
      const std::size_t bar = stored.find('|', start);
      cfFiles.AddItem(std::string_view(stored).substr(start, bar - start));
      if (bar == std::string::npos) {
        break;
      }
      start = bar + 1;
    }
  }
  ShowClipList(true);
}

void SettingsPanel::cfAppend_Click() {
  if (!ports_.picture_chooser) {
    return;
  }
  const std::string path = ports_.picture_chooser().Choose(main_.form(), ports_.program_folder,
                                                           fmDlgExt::kPictureFilter, "");
  if (path.empty()) {
    return;
  }
  // The list is stored as one text with "|" between paths and read back line by line, so a
  // path holding either would come back as two broken entries (possible on Linux only).
  if (path.find_first_of("|\r\n") != std::string::npos) {
    main_.form().Windows().ShowMessageBox(Tr(kPathRefusedText));
    return;
  }
  cfFiles.AddItem(path);
  cfFiles.SetListIndex(cfFiles.ListCount() - 1);
  StoreClipList();
}

void SettingsPanel::cfRemove_Click() {
  const int selected = cfFiles.ListIndex();
  if (selected < 0) {
    return;
  }
  cfFiles.RemoveItem(selected);
  // Clears the selection, so a second click removes nothing until another entry is chosen.
  cfFiles.SetListIndex(-1);
  StoreClipList();
}

void SettingsPanel::cfHide_Click() {
  ShowClipList(false);
}

void SettingsPanel::StoreClipList() {
  std::string joined;
  for (int i = 0; i < cfFiles.ListCount(); ++i) {
    joined += '|';
    joined += cfFiles.List(i);
  }
  if (!joined.empty()) {
    joined.erase(0, 1);
  }
  commands_.SetClipList(joined);
}

}  // namespace kt::ui
