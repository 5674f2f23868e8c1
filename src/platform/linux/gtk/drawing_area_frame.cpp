#include "platform/linux/gtk/drawing_area_frame.h"

#include <gtk/gtk.h>

#include <utility>

#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"

namespace kt::gtk {

DrawingAreaFrame::DrawingAreaFrame(GtkDialogWindows& windows,
                                   DrawCallback draw,
                                   ClickCallback click)
    : windows_(windows), draw_(std::move(draw)), click_(std::move(click)) {}

DrawingAreaFrame::~DrawingAreaFrame() {
  if (area_ != nullptr) {
    g_signal_handlers_disconnect_by_data(area_, this);
    gtk_widget_destroy(area_);
    g_object_unref(area_);
  }
}

WindowHandle DrawingAreaFrame::FrameWindow() {
  if (area_ == nullptr && EnsureGtk()) {
    area_ = gtk_drawing_area_new();
    // Ours to keep: the dialogs it is shown in only borrow it.
    g_object_ref_sink(area_);
    gtk_widget_add_events(area_, GDK_BUTTON_PRESS_MASK);
    // Exactly the size it is given, not the height of the column it is put in.
    gtk_widget_set_halign(area_, GTK_ALIGN_START);
    gtk_widget_set_valign(area_, GTK_ALIGN_START);
    g_signal_connect(area_, "draw", G_CALLBACK(OnDraw), this);
    g_signal_connect(area_, "button-press-event", G_CALLBACK(OnButtonPress), this);
    g_signal_connect_after(area_, "realize", G_CALLBACK(OnRealize), this);
    windows_.Adopt(area_);
  }
  return reinterpret_cast<WindowHandle>(area_);
}

void DrawingAreaFrame::SetFrameVisible(bool visible) {
  if (area_ != nullptr) {
    gtk_widget_set_visible(area_, visible);
  }
}

void DrawingAreaFrame::MoveFrameInForm(int left_twips, int top_twips) {
  home_left_twips_ = left_twips;
  home_top_twips_ = top_twips;
}

void DrawingAreaFrame::Invalidate() {
  if (area_ != nullptr) {
    gtk_widget_queue_draw(area_);
  }
}

int DrawingAreaFrame::OnDraw(GtkWidget* widget, cairo_t* cairo, void* self) {
  auto& frame = *static_cast<DrawingAreaFrame*>(self);
  if (frame.draw_) {
    frame.draw_(cairo, gtk_widget_get_allocated_width(widget),
                gtk_widget_get_allocated_height(widget));
  }
  return TRUE;
}

int DrawingAreaFrame::OnButtonPress(GtkWidget*, void* event, void* self) {
  auto& frame = *static_cast<DrawingAreaFrame*>(self);
  const auto* button = static_cast<GdkEventButton*>(event);
  if (button->type == GDK_BUTTON_PRESS && button->button == 1 && frame.click_) {
    frame.click_(static_cast<int>(button->x), static_cast<int>(button->y));
  }
  return TRUE;
}

void DrawingAreaFrame::OnRealize(GtkWidget* widget, void*) {
  // A window of its own on the X server, as a frame moved into a Windows dialog is.
  if (GdkWindow* window = gtk_widget_get_window(widget)) {
    gdk_window_ensure_native(window);
  }
}

}  // namespace kt::gtk
