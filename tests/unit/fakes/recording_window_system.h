#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/window_system.h"

namespace kt::fakes {

// A form window that keeps what was asked of it: its state, and every call in order, so that
// tests can check both where things ended up and that nothing was done needlessly.
class RecordingFormWindow : public FormWindow {
 public:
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

  // What a user or the system does to the window.
  void Click(double x, double y) { events_.OnClick(PointerButton::kLeft, x, y); }
  void DoubleClick(double x, double y) { events_.OnDoubleClick(PointerButton::kLeft, x, y); }
  void MovePointer(double x, double y) { events_.OnPointerMove(x, y); }
  void RequestClose() { events_.OnCloseRequest(); }
  // Another program holds the keyboard: grabs are refused until this is set back.
  void set_grab_refused(bool refused) { grab_refused_ = refused; }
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
  int opacity_ = 255;
  CursorShape cursor_ = CursorShape::kArrow;
  std::string tool_tip_;
  std::vector<std::string> calls_;
  std::vector<RectF> invalidated_;
};

class RecordingWindowSystem : public WindowSystem {
 public:
  explicit RecordingWindowSystem(ScreenMetrics screen = {1024, 768, 96}) : screen_(screen) {}

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override {
    auto window = std::make_unique<RecordingFormWindow>(spec, events, next_handle_++);
    windows_.push_back(window.get());
    return window;
  }
  ScreenMetrics PrimaryScreen() const override { return screen_; }
  void ShowMessageBox(std::string_view text) override { messages_.emplace_back(text); }
  void PrepareToShow() override { ++preparations_; }

  void set_screen(ScreenMetrics screen) { screen_ = screen; }
  // The windows made so far, in order; valid while their forms live.
  RecordingFormWindow& window(std::size_t i = 0) { return *windows_.at(i); }
  const std::vector<std::string>& messages() const { return messages_; }
  int preparations() const { return preparations_; }

 private:
  ScreenMetrics screen_;
  std::uintptr_t next_handle_ = 0x1001;
  std::vector<RecordingFormWindow*> windows_;
  std::vector<std::string> messages_;
  int preparations_ = 0;
};

}  // namespace kt::fakes
