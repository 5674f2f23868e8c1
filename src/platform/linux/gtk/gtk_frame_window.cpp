/*
 * Provides a frame's paint and click surface on a GTK drawing area, and reads picture sizes from
 * files. Draw requests and presses reach FrameWindowEvents through the two callbacks handed to the
 * DrawingAreaFrame.
 */
#include "platform/linux/gtk/gtk_frame_window.h"

#include <gdk-pixbuf/gdk-pixbuf.h>
#include <glib/gstdio.h>
#include <unistd.h>

#include <string>

#include "platform/image_api.h"
#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/gtk/drawing_area_frame.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"

namespace kt::gtk {

namespace {

// The callbacks capture `text` and `events` by reference, so both must outlive this window.
class GtkFrameWindow : public FrameWindow {
 public:
  GtkFrameWindow(GtkDialogWindows& windows, PangoText& text, FrameWindowEvents& events)
      : area_(
            windows,
            [&text, &events](cairo_t* cairo, int, int) {
              // A new painter is made for each draw, because GTK's Cairo context is valid only
              // during that draw.
              CairoPainter painter(cairo, text);
              events.OnFramePaint(painter);
            },
            [&events](int x, int y) { events.OnFrameClick(x, y); }) {}

  WindowHandle Handle() const override { return area_.FrameWindow(); }
  void SetVisible(bool visible) override { area_.SetFrameVisible(visible); }
  void MoveInForm(double, double) override {}
  void Invalidate() override { area_.Invalidate(); }

 private:
  // Made on first use, also from a const caller.
  mutable DrawingAreaFrame area_;
};

}  // namespace

std::unique_ptr<FrameWindow> GtkFrameWindowApi::CreateFrameWindow(WindowHandle /*form_handle*/,
                                                                  const RectF& /*bounds*/,
                                                                  FrameWindowEvents& events) {
  return std::make_unique<GtkFrameWindow>(windows_, text_, events);
}

PictureFileSize PixbufPictureSizes::ReadPictureSize(std::string_view path) {
  const std::string file(path);
  PictureFileSize result;
  // Tested first, so that an unreadable or missing file gets a different error from a file that is
  // no picture.
  if (g_access(file.c_str(), R_OK) != 0) {
    result.error_number = kPictureErrorFileUnreadable;
    result.error_description = "Path/File access error";
    return result;
  }
  if (gdk_pixbuf_get_file_info(file.c_str(), &result.width, &result.height) == nullptr ||
      result.width <= 0 || result.height <= 0) {
    // Failures report 0 by 0, whatever the loader had already written into the result.
    result.width = 0;
    result.height = 0;
    result.error_number = kPictureErrorInvalid;
    result.error_description = "Invalid picture";
  }
  return result;
}

}  // namespace kt::gtk
