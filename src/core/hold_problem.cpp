#include "core/hold_problem.h"
#include "platform/text_catalogue.h"

namespace kt {

std::string HoldProblemLine(KeyboardHoldProblem problem) {
  switch (problem) {
    case KeyboardHoldProblem::kNone:
      return "";
    case KeyboardHoldProblem::kTakenByAnother:
      return Tr("打字没有被挡住：另一个程序占着键盘，请关掉它");
    case KeyboardHoldProblem::kGrabsNotAllowed:
      return Tr(
          "打字没有被挡住：请运行 gsettings set org.gnome.mutter.wayland "
          "xwayland-allow-grabs true");
    case KeyboardHoldProblem::kNoKeyboardFocus:
      return Tr("打字没有被挡住：桌面没有把键盘交给休息画面");
    case KeyboardHoldProblem::kHookNotInstalled:
      return Tr("打字没有被挡住：系统拒绝了键盘钩子，请重新启动本程序");
  }
  return "";
}

std::string HoldProblemReport(KeyboardHoldProblem problem) {
  switch (problem) {
    case KeyboardHoldProblem::kNone:
      return "";
    case KeyboardHoldProblem::kTakenByAnother:
      return "typing is not held during this rest: another program holds the keyboard\n";
    case KeyboardHoldProblem::kGrabsNotAllowed:
      return "typing is not held during this rest: GNOME does not let X11 programs grab the "
             "keyboard (gsettings set org.gnome.mutter.wayland xwayland-allow-grabs true)\n";
    case KeyboardHoldProblem::kNoKeyboardFocus:
      return "typing is not held during this rest: the compositor gave the rest screen no "
             "keyboard focus\n";
    case KeyboardHoldProblem::kHookNotInstalled:
      return "typing is not held during this rest: the system refused the keyboard hook\n";
  }
  return "";
}

}  // namespace kt
