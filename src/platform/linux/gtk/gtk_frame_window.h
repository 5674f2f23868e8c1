#pragma once

#include <memory>

#include "platform/frame_window_api.h"
#include "platform/picture_size_api.h"

namespace kt::gtk {

class GtkDialogWindows;
class PangoText;

// A frame's own window on Linux: a drawing area that the file chooser shows as its preview
// while a dialog is up, painted by the frame through a Cairo painter, its presses passed on
// as clicks. Out of a dialog the area is not on screen: the program's forms are plain X
// windows, and the frame's form is never shown.
class GtkFrameWindowApi : public FrameWindowApi {
 public:
  GtkFrameWindowApi(GtkDialogWindows& windows, PangoText& text) : windows_(windows), text_(text) {}

  std::unique_ptr<FrameWindow> CreateFrameWindow(WindowHandle form_handle,
                                                 const RectF& bounds,
                                                 FrameWindowEvents& events) override;

 private:
  GtkDialogWindows& windows_;
  PangoText& text_;
};

// A picture file's size from its header, through gdk-pixbuf's loaders.
class PixbufPictureSizes : public PictureSizeApi {
 public:
  PictureFileSize ReadPictureSize(std::string_view path) override;
};

}  // namespace kt::gtk
