#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace kt::fakes {

// A form window that keeps what was asked of it: its state, and every call in order, so that
// tests can check both where things ended up and that nothing was done needlessly.
class RecordingFormWindow : public FormWindow {
 public:
  // The events object is held by reference and must outlive the window.
  RecordingFormWindow(const FormWindowSpec& spec, FormWindowEvents& events, std::uintptr_t handle)
      : spec_(spec), events_(events), handle_(handle), bounds_(spec.bounds) {}

  void Show() override {
    visible_ = true;
    Log("Show");
  }
  void Activate() override { Log("Activate"); }
  void Hide() override {
    visible_ = false;
    Log("Hide");
  }
  void SetBounds(const RectF& bounds) override {
    bounds_ = bounds;
    Log("SetBounds");
  }
  void Maximize() override {
    maximized_ = true;
    Log("Maximize");
  }
  void SetTopmost() override {
    topmost_ = true;
    Log("SetTopmost");
  }
  void SetSkipTaskbar() override {
    skip_taskbar_ = true;
    Log("SetSkipTaskbar");
  }
  void SetOpacity(std::uint8_t alpha) override {
    opacity_ = alpha;
    Log("SetOpacity " + std::to_string(alpha));
  }
  void Invalidate(const RectF& rect) override { invalidated_.push_back(rect); }
  void SetCursor(CursorShape shape) override {
    cursor_ = shape;
    Log(shape == CursorShape::kHand ? "SetCursor hand" : "SetCursor arrow");
  }
  void SetToolTip(std::string_view text) override {
    tool_tip_ = std::string(text);
    Log("SetToolTip " + tool_tip_);
  }
  bool GrabKeyboard() override {
    keyboard_grabbed_ = !grab_refused_;
    Log(grab_refused_ ? "GrabKeyboard refused" : "GrabKeyboard");
    return keyboard_grabbed_;
  }
  void ReleaseKeyboard() override {
    keyboard_grabbed_ = false;
    Log("ReleaseKeyboard");
  }
  std::uintptr_t NativeHandle() const override { return handle_; }
  // As the X adapter: a refused grab is another program's; a system may report more.
  KeyboardHoldProblem HoldProblem() const override {
    if (reported_problem_ != KeyboardHoldProblem::kNone) {
      return reported_problem_;
    }
    return grab_refused_ && !keyboard_grabbed_ ? KeyboardHoldProblem::kTakenByAnother
                                               : KeyboardHoldProblem::kNone;
  }

  // What a user or the system does to the window.
  void Click(double x, double y) { events_.OnClick(PointerButton::kLeft, x, y); }
  void DoubleClick(double x, double y) { events_.OnDoubleClick(PointerButton::kLeft, x, y); }
  void MovePointer(double x, double y) { events_.OnPointerMove(x, y); }
  void RequestClose() { events_.OnCloseRequest(); }
  // Another program holds the keyboard: grabs are refused until this is set back.
  void set_grab_refused(bool refused) { grab_refused_ = refused; }
  // The system tells of a problem a grab's answer does not show (GNOME's settings).
  void set_reported_problem(KeyboardHoldProblem problem) { reported_problem_ = problem; }
  void PressKey(char32_t character) { events_.OnKeyPress(character); }
  void Paint(Painter& painter, const RectF& dirty) { events_.OnPaint(painter, dirty); }
  void Paint(Painter& painter) { events_.OnPaint(painter, {0, 0, bounds_.width, bounds_.height}); }

  const FormWindowSpec& spec() const { return spec_; }
  bool visible() const { return visible_; }
  bool maximized() const { return maximized_; }
  bool topmost() const { return topmost_; }
  bool skip_taskbar() const { return skip_taskbar_; }
  bool keyboard_grabbed() const { return keyboard_grabbed_; }
  int opacity() const { return opacity_; }
  CursorShape cursor() const { return cursor_; }
  const std::string& tool_tip() const { return tool_tip_; }
  const RectF& bounds() const { return bounds_; }
  const std::vector<std::string>& calls() const { return calls_; }
  const std::vector<RectF>& invalidated() const { return invalidated_; }
  // Empties the two lists only. Visibility, bounds, opacity and the other state stay, so a test
  // can set a window up, clear, and then check just the calls that follow.
  void ClearRecords() {
    calls_.clear();
    invalidated_.clear();
  }

 private:
  void Log(std::string call) { calls_.push_back(std::move(call)); }

  FormWindowSpec spec_;
  FormWindowEvents& events_;
  std::uintptr_t handle_;
  RectF bounds_;
  bool visible_ = false;
  bool maximized_ = false;
  bool topmost_ = false;
  bool skip_taskbar_ = false;
  bool keyboard_grabbed_ = false;
  bool grab_refused_ = false;
  KeyboardHoldProblem reported_problem_ = KeyboardHoldProblem::kNone;
  int opacity_ = 255;
  CursorShape cursor_ = CursorShape::kArrow;
  std::string tool_tip_;
  std::vector<std::string> calls_;
  std::vector<RectF> invalidated_;
};

// A shade that the window system knows about for as long as it lives.
class RecordingShadeWindow : public ShadeWindow {
 public:
  // The list belongs to the window system and is held by reference, so the window system must
  // outlive its shades.
  RecordingShadeWindow(std::vector<RecordingShadeWindow*>& live,
                       const MonitorArea& area,
                       std::uint8_t alpha)
      : live_(live), area_(area), alpha_(alpha) {
    live_.push_back(this);
  }
  // Takes out just this shade's pointer, so the list holds the shades alive now, still in the
  // order they were made.
  ~RecordingShadeWindow() override { std::erase(live_, this); }
  // A copy would share the list without having entered itself in it, so copying is off.
  RecordingShadeWindow(const RecordingShadeWindow&) = delete;
  RecordingShadeWindow& operator=(const RecordingShadeWindow&) = delete;

  const MonitorArea& area() const { return area_; }
  int alpha() const { return alpha_; }

 private:
  std::vector<RecordingShadeWindow*>& live_;
  MonitorArea area_;
  std::uint8_t alpha_;
};

// Owns neither the windows nor the shades it makes. The shades must be gone before this object is,
// because their destructors write to shades_.
class RecordingWindowSystem : public WindowSystem {
 public:
  // One monitor, the primary, of the screen's size, unless a test sets others.
  explicit RecordingWindowSystem(ScreenMetrics screen = {1024, 768, 96})
      : screen_(screen),
        monitors_(
            std::vector<MonitorArea>{{0, 0, screen.width_pixels, screen.height_pixels, true}}) {}

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override {
    // Handles count up from 0x1001, so each window of one system has its own and the first is not
    // zero.
    auto window = std::make_unique<RecordingFormWindow>(spec, events, next_handle_++);
    // The pointer is not taken out when the window is destroyed, so indexes stay stable: the
    // second window made is window(1) even after the first is gone.
    windows_.push_back(window.get());
    return window;
  }
  ScreenMetrics PrimaryScreen() const override { return screen_; }
  void ShowMessageBox(std::string_view text) override { messages_.emplace_back(text); }
  void PrepareToShow() override { ++preparations_; }
  std::optional<std::vector<MonitorArea>> Monitors() const override { return monitors_; }
  std::unique_ptr<ShadeWindow> CreateShade(const MonitorArea& area, std::uint8_t alpha) override {
    // Never counted down, so a test can tell shades that were kept from shades that were destroyed
    // and made again, even when the number alive is the same.
    ++shades_made_;
    return std::make_unique<RecordingShadeWindow>(shades_, area, alpha);
  }
  // A later call replaces the watcher, and an empty function ends the watch, after which
  // watching_monitors() is false.
  void WatchMonitors(std::function<void()> changed) override { watcher_ = std::move(changed); }

  // The layout the system reports; no value: it cannot be read.
  void set_monitors(std::optional<std::vector<MonitorArea>> monitors) {
    // Unlike ChangeMonitors, this does not tell the watcher, so it suits the set-up before the
    // code under test runs.
    monitors_ = std::move(monitors);
  }
  // The layout changes while the program runs: the system tells the watcher, if there is one.
  void ChangeMonitors(std::optional<std::vector<MonitorArea>> monitors) {
    // The new layout is stored first, so a watcher that calls Monitors() already reads it.
    monitors_ = std::move(monitors);
    if (watcher_) {
      watcher_();
    }
  }
  // The areas of the shades that show now, from left to right.
  std::vector<MonitorArea> shaded() const {
    std::vector<MonitorArea> areas;
    for (const RecordingShadeWindow* shade : shades_) {
      areas.push_back(shade->area());
    }
    // shades_ is in order of creation; sorting frees tests from that order. Areas with the same
    // left edge come in no fixed order, because std::sort is not stable.
    std::sort(areas.begin(), areas.end(),
              [](const MonitorArea& a, const MonitorArea& b) { return a.left < b.left; });
    return areas;
  }
  const std::vector<RecordingShadeWindow*>& shades() const { return shades_; }
  int shades_made() const { return shades_made_; }
  bool watching_monitors() const { return static_cast<bool>(watcher_); }

  // Changes the reported screen alone; the monitors keep the size given at construction until they
  // are set themselves.
  void set_screen(ScreenMetrics screen) { screen_ = screen; }
  // The windows made so far, in order; valid while their forms live.
  RecordingFormWindow& window(std::size_t i = 0) { return *windows_.at(i); }
  const std::vector<std::string>& messages() const { return messages_; }
  int preparations() const { return preparations_; }

 private:
  ScreenMetrics screen_;
  std::optional<std::vector<MonitorArea>> monitors_;
  std::vector<RecordingShadeWindow*> shades_;
  int shades_made_ = 0;
  std::function<void()> watcher_;
  std::uintptr_t next_handle_ = 0x1001;
  std::vector<RecordingFormWindow*> windows_;
  std::vector<std::string> messages_;
  int preparations_ = 0;
};

}  // namespace kt::fakes
