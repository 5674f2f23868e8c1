#pragma once

#include "platform/win32/windows_headers.h"

#include <memory>

#include "platform/frame_window_api.h"
#include "platform/picture_size_api.h"

namespace kt::win32 {

class GdiFonts;

// A frame's own window on Windows: a child window of its form that the file dialog's hook
// reparents into the dialog and back. It paints the frame through a GDI painter into a back
// buffer and passes presses of the first button on at once: they come while the modal
// dialog's call runs, as the hook's own calls do.
class ChildFrameWindowApi : public FrameWindowApi {
 public:
  ChildFrameWindowApi(HINSTANCE instance, GdiFonts& fonts) : instance_(instance), fonts_(fonts) {}

  std::unique_ptr<FrameWindow> CreateFrameWindow(WindowHandle form_handle,
                                                 const RectF& bounds,
                                                 FrameWindowEvents& events) override;

 private:
  HINSTANCE instance_;
  GdiFonts& fonts_;
};

// A picture file's size through GDI+, which reads the header without decoding the pixels.
class GdiplusPictureSizes : public PictureSizeApi {
 public:
  PictureFileSize ReadPictureSize(std::string_view path) override;
};

}  // namespace kt::win32
