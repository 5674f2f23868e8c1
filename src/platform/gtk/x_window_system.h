#pragma once

#include <memory>
#include <string_view>

#include "platform/gtk/pango_text.h"
#include "platform/gtk/x_connection.h"
#include "platform/window_system.h"

namespace kt::gtk {

class PixbufImageApi;
class XFormWindow;

// The forms' windows on the program's own X connection, the primary monitor and the display's
// scaling (Xft.dpi), and the message boxes (GTK, on first need).
class XWindowSystem : public WindowSystem {
 public:
  explicit XWindowSystem(XConnection& connection);
  XWindowSystem(const XWindowSystem&) = delete;
  XWindowSystem& operator=(const XWindowSystem&) = delete;
  ~XWindowSystem() override;

  std::unique_ptr<FormWindow> CreateFormWindow(const FormWindowSpec& spec,
                                               FormWindowEvents& events) override;
  ScreenMetrics PrimaryScreen() const override;
  void ShowMessageBox(std::string_view text) override;
  void PrepareToShow() override;

  // Lets the pictures' pixels go once no form shows (right after the handler that hid the
  // last one, so that a picture it decoded goes too); PrepareToShow's off-screen paint, or
  // at the latest the first paint, decodes them again: the hidden program then holds none of
  // the artwork. `images` outlives this.
  void KeepPicturesOnlyWhileShown(PixbufImageApi& images);

  // The display's factor, dpi / 96.
  double scale() const { return scale_; }
  PangoText& text() { return text_; }
  // The main form's window (the first made), which message boxes belong to; null before.
  XFormWindow* main_window() const { return main_window_; }

 private:
  XConnection& connection_;
  int dpi_;
  double scale_;
  PangoText text_;
  void OnFormShown(bool shown);
  static gboolean LetPixelsGo(gpointer self);

  XFormWindow* main_window_ = nullptr;
  PixbufImageApi* images_ = nullptr;
  int forms_shown_ = 0;
  guint let_go_source_ = 0;
};

}  // namespace kt::gtk
