#pragma once

#include <gtk/gtk.h>

#include <functional>

#include "platform/dialog_frame.h"

namespace kt::gtk {

class GtkDialogWindows;

// A preview frame for the file dialog on Linux: a drawing area of its own X window whose
// painting and clicks the frame supplies, so that a frame of the program's forms can be
// drawn into the dialog by the form's painter. The area is created on first use and kept
// for the next dialog.
class DrawingAreaFrame : public DialogFrame {
 public:
  // Paints the frame at `width` × `height` pixels.
  using DrawCallback = std::function<void(cairo_t* cairo, int width, int height)>;
  // A press of the first button at (x, y), pixels within the frame.
  using ClickCallback = std::function<void(int x, int y)>;

  DrawingAreaFrame(GtkDialogWindows& windows, DrawCallback draw, ClickCallback click);
  DrawingAreaFrame(const DrawingAreaFrame&) = delete;
  DrawingAreaFrame& operator=(const DrawingAreaFrame&) = delete;
  ~DrawingAreaFrame() override;

  WindowHandle FrameWindow() override;
  void SetFrameVisible(bool visible) override;
  void MoveFrameInForm(int left_twips, int top_twips) override;

  // Where the frame sits in its own form while it is not in a dialog (twips).
  int home_left_twips() const { return home_left_twips_; }
  int home_top_twips() const { return home_top_twips_; }
  // Asks for a repaint, after the frame's content changed.
  void Invalidate();

 private:
  static int OnDraw(GtkWidget* widget, cairo_t* cairo, void* self);
  static int OnButtonPress(GtkWidget* widget, void* event, void* self);
  static void OnRealize(GtkWidget* widget, void* self);

  GtkDialogWindows& windows_;
  DrawCallback draw_;
  ClickCallback click_;
  GtkWidget* area_ = nullptr;
  int home_left_twips_ = 0;
  int home_top_twips_ = 0;
};

}  // namespace kt::gtk
