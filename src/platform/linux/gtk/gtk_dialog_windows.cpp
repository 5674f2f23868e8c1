// Window operations on the adapter's dialogs.

#include "platform/linux/gtk/gtk_dialog_windows.h"

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <algorithm>

#include "dialogs/dialog_text.h"
#include "platform/linux/gtk/gtk_dialog_support.h"

namespace kt::gtk {

namespace {

GdkMonitor* PrimaryMonitor() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr) {
    return nullptr;
  }
  GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
  return monitor != nullptr ? monitor : gdk_display_get_monitor(display, 0);
}

Display* XDisplayOrNull() {
  GdkDisplay* display = gdk_display_get_default();
  if (display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
    return nullptr;
  }
  return GDK_DISPLAY_XDISPLAY(display);
}

std::optional<DialogRect> XWindowRect(WindowHandle handle) {
  Display* x = XDisplayOrNull();
  if (x == nullptr || handle <= 0) {
    return std::nullopt;
  }
  GdkDisplay* display = gdk_display_get_default();
  gdk_x11_display_error_trap_push(display);
  XWindowAttributes attributes{};
  const Status got = XGetWindowAttributes(x, static_cast<Window>(handle), &attributes);
  int left = 0;
  int top = 0;
  Window child = 0;
  if (got != 0) {
    XTranslateCoordinates(x, static_cast<Window>(handle), attributes.root, 0, 0, &left, &top,
                          &child);
  }
  if (gdk_x11_display_error_trap_pop(display) != 0 || got == 0) {
    return std::nullopt;
  }
  return DialogRect{left, top, left + attributes.width, top + attributes.height};
}

// Frame extents minus the client size of a mapped window; zero before the map.
void FrameExtra(GtkWidget* window, int& extra_width, int& extra_height) {
  extra_width = 0;
  extra_height = 0;
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (gdk == nullptr || !gtk_widget_get_mapped(window)) {
    return;
  }
  GdkRectangle frame{};
  gdk_window_get_frame_extents(gdk, &frame);
  extra_width = std::max(0, frame.width - gdk_window_get_width(gdk));
  extra_height = std::max(0, frame.height - gdk_window_get_height(gdk));
}

// GTK moves and sizes a mapped window only when the window manager answers. The dialog hook's
// callers read a window's rectangle right after changing it, as Windows lets them, so wait
// for the change (a fraction of a second at most) before going on.
void WaitForGeometry(GtkWidget* window,
                     std::optional<GdkPoint> frame_origin,
                     std::optional<GdkPoint> client_size) {
  GdkWindow* gdk = gtk_widget_get_window(window);
  if (gdk == nullptr || !gtk_widget_get_mapped(window)) {
    return;
  }
  const gint64 deadline = g_get_monotonic_time() + 400 * G_TIME_SPAN_MILLISECOND;
  while (g_get_monotonic_time() < deadline) {
    GdkRectangle frame{};
    gdk_window_get_frame_extents(gdk, &frame);
    const bool placed = !frame_origin || (frame.x == frame_origin->x && frame.y == frame_origin->y);
    const bool sized = !client_size || (gdk_window_get_width(gdk) == client_size->x &&
                                        gdk_window_get_height(gdk) == client_size->y);
    if (placed && sized) {
      return;
    }
    if (!gtk_main_iteration_do(FALSE)) {
      g_usleep(2000);
    }
  }
}

}  // namespace

GtkDialogWindows::~GtkDialogWindows() {
  for (GtkWidget* widget : widgets_) {
    g_signal_handlers_disconnect_by_data(widget, this);
  }
}

void GtkDialogWindows::Adopt(GtkWidget* widget) {
  if (widgets_.insert(widget).second) {
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), this);
  }
}

void GtkDialogWindows::OnWidgetDestroyed(GtkWidget* widget, void* self) {
  auto& dialogs = *static_cast<GtkDialogWindows*>(self);
  // A preview area outlives the dialog it was shown in: take it out before GTK destroys the
  // dialog's children.
  for (auto it = dialogs.previews_.begin(); it != dialogs.previews_.end();) {
    if (it->second == widget) {
      gtk_file_chooser_set_preview_widget(GTK_FILE_CHOOSER(widget), nullptr);
      it = dialogs.previews_.erase(it);
    } else if (it->first == widget) {
      it = dialogs.previews_.erase(it);
    } else {
      ++it;
    }
  }
  dialogs.message_results_.erase(reinterpret_cast<WindowHandle>(widget));
  dialogs.widgets_.erase(widget);
}

GtkWidget* GtkDialogWindows::WidgetOf(WindowHandle handle) const {
  auto* widget = reinterpret_cast<GtkWidget*>(handle);
  return widgets_.count(widget) != 0 ? widget : nullptr;
}

int GtkDialogWindows::RunModal(GtkWidget* dialog) {
  running_.push_back(GTK_WIDGET(g_object_ref(dialog)));
  if (running_.size() == 1 && on_modal_changed) {
    on_modal_changed(true);
  }
  const int response = gtk_dialog_run(GTK_DIALOG(dialog));
  running_.erase(std::find(running_.begin(), running_.end(), dialog));
  g_object_unref(dialog);
  if (running_.empty() && on_modal_changed) {
    on_modal_changed(false);
  }
  return response;
}

void GtkDialogWindows::CancelRunning() {
  // A copy: a response handler may end a run and change the list.
  const std::vector<GtkWidget*> running = running_;
  for (auto it = running.rbegin(); it != running.rend(); ++it) {
    if (!gtk_widget_in_destruction(*it)) {
      gtk_dialog_response(GTK_DIALOG(*it), GTK_RESPONSE_CANCEL);
    }
  }
}

WindowHandle GtkDialogWindows::ParentOf(WindowHandle window) {
  GtkWidget* widget = WidgetOf(window);
  if (widget == nullptr || gtk_widget_is_toplevel(widget)) {
    return 0;
  }
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  return top != widget && gtk_widget_is_toplevel(top) ? reinterpret_cast<WindowHandle>(top) : 0;
}

std::optional<DialogRect> GtkDialogWindows::WindowRectOf(WindowHandle window) {
  GtkWidget* widget = WidgetOf(window);
  if (widget == nullptr) {
    return XWindowRect(window);
  }
  if (gtk_widget_is_toplevel(widget)) {
    GdkWindow* gdk = gtk_widget_get_window(widget);
    if (gdk != nullptr && gtk_widget_get_mapped(widget)) {
      GdkRectangle frame{};
      gdk_window_get_frame_extents(gdk, &frame);
      return DialogRect{frame.x, frame.y, frame.x + frame.width, frame.y + frame.height};
    }
    int x = 0, y = 0, width = 0, height = 0;
    gtk_window_get_position(GTK_WINDOW(widget), &x, &y);
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    return DialogRect{x, y, x + width, y + height};
  }
  GtkAllocation allocation{};
  gtk_widget_get_allocation(widget, &allocation);
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  int left = 0, top_y = 0;
  if (GdkWindow* gdk = gtk_widget_get_window(top); gdk != nullptr && top != widget) {
    int origin_x = 0, origin_y = 0, in_x = 0, in_y = 0;
    gdk_window_get_origin(gdk, &origin_x, &origin_y);
    gtk_widget_translate_coordinates(widget, top, 0, 0, &in_x, &in_y);
    left = origin_x + in_x;
    top_y = origin_y + in_y;
  }
  return DialogRect{left, top_y, left + allocation.width, top_y + allocation.height};
}

std::optional<DialogRect> GtkDialogWindows::ClientRectOf(WindowHandle window) {
  GtkWidget* widget = WidgetOf(window);
  if (widget == nullptr) {
    const std::optional<DialogRect> rect = XWindowRect(window);
    if (!rect) {
      return std::nullopt;
    }
    return DialogRect{0, 0, rect->right - rect->left, rect->bottom - rect->top};
  }
  if (gtk_widget_is_toplevel(widget)) {
    int width = 0, height = 0;
    gtk_window_get_size(GTK_WINDOW(widget), &width, &height);
    return DialogRect{0, 0, width, height};
  }
  GtkAllocation allocation{};
  gtk_widget_get_allocation(widget, &allocation);
  return DialogRect{0, 0, allocation.width, allocation.height};
}

void GtkDialogWindows::MoveWindowTo(WindowHandle window,
                                    std::int32_t x,
                                    std::int32_t y,
                                    std::int32_t width,
                                    std::int32_t height,
                                    Repaint /*repaint*/) {
  GtkWidget* widget = WidgetOf(window);
  if (widget == nullptr) {
    if (Display* display = XDisplayOrNull(); display != nullptr && window > 0) {
      gdk_x11_display_error_trap_push(gdk_display_get_default());
      XMoveResizeWindow(display, static_cast<Window>(window), x, y,
                        static_cast<unsigned>(std::max(1, width)),
                        static_cast<unsigned>(std::max(1, height)));
      gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
    }
    return;
  }
  if (gtk_widget_is_toplevel(widget)) {
    int extra_width = 0, extra_height = 0;
    FrameExtra(widget, extra_width, extra_height);
    const GdkPoint client{std::max(1, width - extra_width), std::max(1, height - extra_height)};
    gtk_window_move(GTK_WINDOW(widget), x, y);
    gtk_window_resize(GTK_WINDOW(widget), client.x, client.y);
    WaitForGeometry(widget, GdkPoint{x, y}, client);
    return;
  }
  // A child is placed by its container's layout; only its size is ours to give.
  gtk_widget_set_size_request(widget, width, height);
}

void GtkDialogWindows::SetParentWindow(WindowHandle child, WindowHandle parent) {
  GtkWidget* widget = WidgetOf(child);
  if (widget == nullptr) {
    return;
  }
  if (const auto shown = previews_.find(widget); shown != previews_.end()) {
    gtk_file_chooser_set_preview_widget(GTK_FILE_CHOOSER(shown->second), nullptr);
    previews_.erase(shown);
  }
  GtkWidget* holder = WidgetOf(parent);
  if (holder == nullptr || !GTK_IS_FILE_CHOOSER(holder)) {
    // Back to its own form: on Linux the frame is drawn there by the form's painter.
    return;
  }
  GtkFileChooser* chooser = GTK_FILE_CHOOSER(holder);
  gtk_file_chooser_set_preview_widget(chooser, widget);
  gtk_file_chooser_set_use_preview_label(chooser, FALSE);
  gtk_file_chooser_set_preview_widget_active(chooser, TRUE);
  previews_[widget] = holder;
}

void GtkDialogWindows::SetWindowPosition(WindowHandle window,
                                         std::int32_t x,
                                         std::int32_t y,
                                         std::uint32_t /*flags*/) {
  GtkWidget* widget = WidgetOf(window);
  if (widget != nullptr && gtk_widget_is_toplevel(widget)) {
    gtk_window_move(GTK_WINDOW(widget), x, y);
    WaitForGeometry(widget, GdkPoint{x, y}, std::nullopt);
  } else if (Display* display = XDisplayOrNull(); widget == nullptr && display != nullptr) {
    gdk_x11_display_error_trap_push(gdk_display_get_default());
    XMoveWindow(display, static_cast<Window>(window), x, y);
    gdk_x11_display_error_trap_pop_ignored(gdk_display_get_default());
  }
}

std::optional<DialogRect> GtkDialogWindows::WorkArea() {
  GdkMonitor* monitor = EnsureGtk() ? PrimaryMonitor() : nullptr;
  if (monitor == nullptr) {
    return std::nullopt;
  }
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return DialogRect{area.x, area.y, area.x + area.width, area.y + area.height};
}

PixelSize GtkDialogWindows::ScreenSize() {
  GdkMonitor* monitor = EnsureGtk() ? PrimaryMonitor() : nullptr;
  if (monitor == nullptr) {
    return {};
  }
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  return {area.x + area.width, area.y + area.height};
}

std::optional<DialogMonitor> GtkDialogWindows::MonitorAt(const DialogRect& rect) {
  GdkDisplay* display = EnsureGtk() ? gdk_display_get_default() : nullptr;
  if (display == nullptr) {
    return std::nullopt;
  }
  // GDK names the monitor under a point or a window; a rectangle that spans two goes to the
  // one that holds the most of it, as MonitorFromRect does on Windows.
  GdkMonitor* best = nullptr;
  std::int64_t best_overlap = 0;
  const GdkRectangle wanted{rect.left, rect.top, std::max(0, rect.right - rect.left),
                            std::max(0, rect.bottom - rect.top)};
  for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
    GdkMonitor* monitor = gdk_display_get_monitor(display, i);
    GdkRectangle bounds{};
    gdk_monitor_get_geometry(monitor, &bounds);
    GdkRectangle common{};
    if (gdk_rectangle_intersect(&wanted, &bounds, &common)) {
      const std::int64_t overlap = std::int64_t{common.width} * common.height;
      if (overlap > best_overlap) {
        best = monitor;
        best_overlap = overlap;
      }
    }
  }
  if (best == nullptr) {
    // The nearest monitor to the rectangle's centre.
    best = gdk_display_get_monitor_at_point(display, rect.left + wanted.width / 2,
                                            rect.top + wanted.height / 2);
  }
  if (best == nullptr) {
    return std::nullopt;
  }
  GdkRectangle bounds{};
  GdkRectangle work{};
  gdk_monitor_get_geometry(best, &bounds);
  gdk_monitor_get_workarea(best, &work);
  return DialogMonitor{{bounds.x, bounds.y, bounds.x + bounds.width, bounds.y + bounds.height},
                       {work.x, work.y, work.x + work.width, work.y + work.height}};
}

void GtkDialogWindows::SetMessageResult(WindowHandle dialog, std::intptr_t result) {
  message_results_[dialog] = result;
}

std::intptr_t GtkDialogWindows::MessageResultOf(WindowHandle dialog) const {
  const auto found = message_results_.find(dialog);
  return found == message_results_.end() ? 0 : found->second;
}

std::string GtkDialogWindows::SelectedFilePath(WindowHandle dialog, int buffer_chars) {
  const auto chars = static_cast<std::size_t>(std::max(buffer_chars, 0));
  std::string buffer(chars, '\0');
  GtkWidget* widget = WidgetOf(dialog);
  if (widget == nullptr || !GTK_IS_FILE_CHOOSER(widget)) {
    return buffer;
  }
  gchar* name = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(widget));
  if (name == nullptr) {
    return buffer;
  }
  gchar* utf8 = g_filename_to_utf8(name, -1, nullptr, nullptr, nullptr);
  g_free(name);
  if (utf8 == nullptr) {
    return buffer;
  }
  const std::string path = utf8;
  g_free(utf8);
  // Like the Windows message, a path that does not fit leaves the buffer as it was.
  if (Utf16Length(path) < chars) {
    PadWithNuls(path, chars, buffer);
  }
  return buffer;
}

}  // namespace kt::gtk
