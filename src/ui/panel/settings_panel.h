#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/text_catalogue.h"
#include "toolkit/control_array.h"
#include "toolkit/image.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/shape.h"

namespace kt {
class DialogApi;
class ImageApi;
class ProcessApi;
class SessionApi;
class SovaneCommands;
class fmDlgExt;
class mdlRegistry;
class mdlSovane;
}  // namespace kt

namespace kt::ui {

class fmMain;

// What the panel works with besides the main form and the core; the program's own values it
// stores only through the core's commands. The registry and the process
// list are for the start-up registration and for quitting; without them those steps are left
// out (tests of other parts need not give them).
struct SettingsPanelPorts {
  ImageApi& images;
  SessionApi& session;
  const mdlRegistry* registry = nullptr;
  ProcessApi* processes = nullptr;
  // Unloads the main form, which ends the program.
  std::function<void()> unload;
  // The picture chooser, loaded on first use; without it the add button does nothing.
  std::function<fmDlgExt&()> picture_chooser;
  // The folder of the program's executable, where the chooser starts.
  std::string program_folder;
  // Writes a line (without its line break) to standard error; may be empty.
  std::function<void(std::string_view)> standard_error;
  // The dialogs the chooser opens: a panel that closes (a rest starting) cancels any that is
  // up, which would otherwise stay above the rest screen.
  DialogApi* dialogs = nullptr;
};

// The settings panel of fmMain: a 368 × 368 face in the form's bottom-right corner with the
// work and rest lengths, the wake code, the picture list button, the natural-breaks switch, the
// done button and the quit icon, and the picture-list overlay over its option area. Its elements
// lie above every rest-screen element. Every choice is in force and stored the moment it is
// clicked.
class SettingsPanel {
 public:
  // The face's designed top-left corner on the designed form: 10 pixels in from its
  // bottom-right corner.
  static constexpr double kDesignedLeft = 734 - 368 - 10;
  static constexpr double kDesignedTop = 572 - 368 - 10;
  static constexpr std::uint8_t kOpenOpacity = 245;
  static constexpr std::uint8_t kClosedOpacity = 210;

  // Adds the elements to `main`'s form and becomes the core's ShowPanel. Reads the core's
  // state from `core` and changes it through `commands` (the same core).
  SettingsPanel(fmMain& main,
                const mdlSovane& core,
                SovaneCommands& commands,
                SettingsPanelPorts ports);
  SettingsPanel(const SettingsPanel&) = delete;
  SettingsPanel& operator=(const SettingsPanel&) = delete;
  ~SettingsPanel();

  // Once per start, after AppEnter: places the panel in the form's bottom-right corner, its
  // markers on the lengths in force and its digits on the code in force, then registers
  // autostart and clears away the earlier product.
  void InitPanel();
  // Puts the panel into the form's bottom-right corner, for the form's size now.
  void PlaceInCorner();
  // Opens (true) or closes (false) the panel; opening shows a hidden form topmost.
  void ShowPanel(bool show);
  // Shows or hides the picture-list overlay.
  void ShowClipList(bool show);

  // The click and key handlers, as the elements call them.
  void cfWorkTime_Click(std::int16_t index);
  void cfRestTime_Click(std::int16_t index);
  void imPwdNew_Click(std::int16_t index);
  void cfClose_Click();
  void Form_KeyPress(char32_t character);
  void cfExit_DblClick();
  void cfSite_DblClick();
  void cfView_Click();
  void cfNaturalBreaks_Click();
  void cfAppend_Click();
  void cfRemove_Click();
  void cfHide_Click();

  // The message shown when a chosen path cannot be stored in the picture list.
  static constexpr const char* kPathRefusedText =
      TrMark("无法加入这张图片：它的路径中含有“|”或换行符，图片列表不能保存这样的路径。");
  // The natural-breaks switch's tooltips, by the state it shows.
  static constexpr const char* kNaturalBreaksOnTip =
      TrMark("离开电脑的时间算作休息：已开启，单击关闭");
  static constexpr const char* kNaturalBreaksOffTip =
      TrMark("离开电脑的时间算作休息：已关闭，单击开启");

  // The face, then the list overlay.
  Image cfPanel{"cfPanel"};                             // the face's background picture
  Image cfWork{"cfWork"};                               // marker ring on the work length in force
  Image cfRest{"cfRest"};                               // marker ring on the rest length in force
  ControlArray<Image> cfWorkTime{"cfWorkTime", 4};      // click spots: 45, 60, 75, 90 minutes
  ControlArray<Image> cfRestTime{"cfRestTime", 4};      // click spots: 10, 7, 5, 3 minutes
  Image cfSite{"cfSite"};                               // click spot over the pictured address
  Shape shPwd{"shPwd", ShapeKind::kRoundedRectangle};   // frame behind the code digits
  Label labPwd{"labPwd", LabelSizing::kSizedToText};    // the caption "唤醒密码" above them
  ControlArray<Image> imPwdNew{"imPwdNew", 3};          // the wake code's digits, click to step
  Image cfClose{"cfClose"};                             // the done button
  Image cfExit{"cfExit"};                               // the quit icon (double click)
  Image cfView{"cfView"};                               // opens the picture-list overlay
  Image cfNaturalBreaks{"cfNaturalBreaks"};             // switches time away as rest on and off
  Image cfList{"cfList"};                               // the overlay's grey backdrop
  Label cfTitle{"cfTitle", LabelSizing::kSizedToText};  // the overlay's title
  ListBox cfFiles{"cfFiles"};                           // the custom pictures, one path a line
  Image cfAppend{"cfAppend"};                           // adds a picture
  Image cfRemove{"cfRemove"};                           // removes the chosen picture
  Image cfHide{"cfHide"};                               // closes the overlay

  // The digits the panel shows, each 0 .. 2.
  std::array<std::int32_t, 3> PanelDigits{0, 0, 0};

 private:
  void BuildElements();
  void Stack();
  // Every element of the panel except the face picture, for moving them all alike.
  template <typename Visit>
  void ForEachMovable(Visit visit);
  void PlaceWorkMarker(double offset_x, double offset_y);
  void PlaceRestMarker(double offset_x, double offset_y);
  // The switch's picture and tooltip for the setting in force.
  void ShowNaturalBreaks();
  // Stores the list's lines joined by "|" as the picture list.
  void StoreClipList();

  fmMain& main_;
  const mdlSovane& core_;
  SovaneCommands& commands_;
  SettingsPanelPorts ports_;
  // The natural-breaks switch's pictures, off (0) and on (1), as the setting stores them.
  std::array<Picture, 2> natural_breaks_pictures_;
};

// Where the markers go for a length, as offsets from the face's corner.
struct MarkerOffset {
  double x = 0;
  double y = 0;
  friend bool operator==(const MarkerOffset&, const MarkerOffset&) = default;
};
MarkerOffset WorkMarkerOffset(std::int32_t busy_ticks);
MarkerOffset RestMarkerOffset(std::int32_t rest_ticks);

}  // namespace kt::ui
