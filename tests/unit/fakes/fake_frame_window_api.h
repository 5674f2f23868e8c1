/*
 * Keeps in memory what a form tells its frame window, and lets a test send paints and clicks back
 * to the form as events. CreateFrameWindow gives the window to its caller and leaves a plain
 * pointer in `last`, through which the test reaches it. Picture sizes are looked up in a map that
 * the test fills before the code under test asks for them.
 */
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/frame_window_api.h"
#include "platform/picture_size_api.h"

namespace kt::fakes {

// A frame window that keeps its state; the test paints and clicks it as the system would.
class FakeFrameWindow : public FrameWindow {
 public:
  FakeFrameWindow(WindowHandle handle, WindowHandle parent, FrameWindowEvents& events)
      : handle_(handle), parent_(parent), events_(events) {}

  WindowHandle Handle() const override { return handle_; }
  void SetVisible(bool visible) override { visible_ = visible; }
  void MoveInForm(double left, double top) override {
    home_left_ = left;
    home_top_ = top;
  }
  // Only counts the request: no paint follows until the test calls Paint itself.
  void Invalidate() override { ++invalidations_; }

  void Paint(Painter& painter) { events_.OnFramePaint(painter); }
  void Click(double x, double y) { events_.OnFrameClick(x, y); }
  bool visible() const { return visible_; }
  WindowHandle parent() const { return parent_; }
  double home_left() const { return home_left_; }
  int invalidations() const { return invalidations_; }

 private:
  WindowHandle handle_;
  WindowHandle parent_;
  // Held by reference, so the receiver of the events must outlive the window's last Paint or
  // Click.
  FrameWindowEvents& events_;
  bool visible_ = false;
  double home_left_ = 0;
  double home_top_ = 0;
  int invalidations_ = 0;
};

class FakeFrameWindowApi : public FrameWindowApi {
 public:
  static constexpr WindowHandle kFrameHandle = 900;

  std::unique_ptr<FrameWindow> CreateFrameWindow(WindowHandle form_handle,
                                                 const RectF& bounds,
                                                 FrameWindowEvents& events) override {
    ++created;
    created_bounds = bounds;
    auto window = std::make_unique<FakeFrameWindow>(kFrameHandle, form_handle, events);
    // Taken before the return hands over ownership. It dangles once the caller destroys the
    // window, and the next creation overwrites it.
    last = window.get();
    return window;
  }

  int created = 0;
  RectF created_bounds;
  FakeFrameWindow* last = nullptr;
};

// Picture files by path and their own sizes; any other path cannot be read.
class FakePictureSizes : public PictureSizeApi {
 public:
  PictureFileSize ReadPictureSize(std::string_view path) override {
    // The path must match a key exactly, letter case included. With sizes["a.bmp"] = {640, 480},
    // asking for "a.bmp" gives 640 by 480 and error 0.
    const auto found = sizes.find(std::string(path));
    if (found == sizes.end()) {
      return {0, 0, kPictureErrorInvalidForSize, "Invalid picture"};
    }
    return {found->second.first, found->second.second, 0, {}};
  }

  static constexpr std::int32_t kPictureErrorInvalidForSize = 481;
  std::map<std::string, std::pair<int, int>> sizes;
};

}  // namespace kt::fakes
