// Window operations on the adapter's dialogs, the non-file dialogs, and the small system
// services around them (help, modules, error texts, colours).

#include "platform/linux/gtk/gtk_dialogs.h"

#include <dlfcn.h>
#include <gdk/gdkx.h>
#include <gio/gio.h>
#include <gtk/gtk.h>
#include <gtk/gtkunixprint.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "dialogs/dialog_text.h"
#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/paper_codes.h"

namespace kt::gtk {

namespace {

constexpr std::uintptr_t kIdOk = 1;
constexpr std::uintptr_t kIdCancel = 2;

// Classic Windows 10 values of the first 16 system colours, as 0x00BBGGRR.
constexpr std::array<std::uint32_t, 16> kSystemColors = {
    0xC8C8C8,  // Scroll bar.
    0x000000,  // Desktop.
    0xD1B499,  // Active caption.
    0xDBCDBF,  // Inactive caption.
    0xF0F0F0,  // Menu.
    0xFFFFFF,  // Window.
    0x646464,  // Window frame.
    0x000000,  // Menu text.
    0x000000,  // Window text.
    0x000000,  // Caption text.
    0xB4B4B4,  // Active border.
    0xFCF7F4,  // Inactive border.
    0xABABAB,  // Application workspace.
    0xD77800,  // Highlight.
    0xFFFFFF,  // Highlight text.
    0xF0F0F0,  // Button face.
};

// A dialog other than a file dialog while it is up.
struct SimpleRun {
  HookProcedure hook = nullptr;
  GtkWidget* dialog = nullptr;
  bool init_sent = false;

  void Hook(std::uint32_t message, std::uintptr_t wparam = 0) const {
    if (hook == nullptr) {
      return;
    }
    HookMessage m;
    m.dialog = reinterpret_cast<WindowHandle>(dialog);
    m.message = message;
    m.wparam = wparam;
    hook(m);
  }
};

void OnSimpleResponse(GtkDialog*, int response, gpointer data) {
  static_cast<SimpleRun*>(data)->Hook(kWmCommand, response == GTK_RESPONSE_OK ? kIdOk : kIdCancel);
}

void OnSimpleDestroyed(GtkWidget*, gpointer data) {
  static_cast<SimpleRun*>(data)->Hook(kWmDestroy);
}

// Initialised once on the screen, when its size is known.
gboolean OnSimpleMapped(GtkWidget*, GdkEvent*, gpointer data) {
  auto& run = *static_cast<SimpleRun*>(data);
  if (!run.init_sent) {
    run.init_sent = true;
    run.Hook(kWmInitDialog);
  }
  return FALSE;
}

// Shows a dialog that answers GTK_RESPONSE_OK when accepted; true when it was.
bool RunSimple(GtkDialogs& dialogs, SimpleRun& run, WindowHandle owner, bool keep_alive) {
  dialogs.Adopt(run.dialog);
  // Enter means OK, as in the Windows dialogs.
  gtk_dialog_set_default_response(GTK_DIALOG(run.dialog), GTK_RESPONSE_OK);
  g_signal_connect(run.dialog, "response", G_CALLBACK(OnSimpleResponse), &run);
  g_signal_connect(run.dialog, "destroy", G_CALLBACK(OnSimpleDestroyed), &run);
  g_signal_connect_after(run.dialog, "map-event", G_CALLBACK(OnSimpleMapped), &run);
  OwnDialog(dialogs, run.dialog, owner);
  const int response = gtk_dialog_run(GTK_DIALOG(run.dialog));
  if (!keep_alive) {
    gtk_widget_destroy(run.dialog);
    FlushGtk();
  }
  return response == GTK_RESPONSE_OK;
}

GdkRGBA RgbaOf(std::uint32_t bgr) {
  return GdkRGBA{(bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0,
                 1.0};
}

std::uint32_t BgrOf(const GdkRGBA& rgba) {
  const auto channel = [](double value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
  };
  return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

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

std::int16_t PaperCode(GtkPaperSize* paper) {
  const char* name = paper != nullptr ? gtk_paper_size_get_name(paper) : nullptr;
  return name != nullptr ? PaperCodeOf(name) : std::int16_t{0};
}

DeviceSettings DeviceOf(GtkPrintSettings* settings, GtkPageSetup* setup) {
  DeviceSettings device;
  const GtkPageOrientation orientation = setup != nullptr
                                             ? gtk_page_setup_get_orientation(setup)
                                             : gtk_print_settings_get_orientation(settings);
  device.orientation = orientation == GTK_PAGE_ORIENTATION_LANDSCAPE ||
                               orientation == GTK_PAGE_ORIENTATION_REVERSE_LANDSCAPE
                           ? 2
                           : 1;
  device.paper_size = PaperCode(setup != nullptr ? gtk_page_setup_get_paper_size(setup)
                                                 : gtk_print_settings_get_paper_size(settings));
  if (settings != nullptr) {
    device.print_quality = static_cast<std::int16_t>(gtk_print_settings_get_resolution(settings));
    device.copies =
        static_cast<std::int16_t>(std::max(1, gtk_print_settings_get_n_copies(settings)));
    device.collate = gtk_print_settings_get_collate(settings) ? 1 : 0;
  } else {
    device.copies = 1;
  }
  return device;
}

// The face if the system has it, else the generic sans-serif face, which the Windows dialog
// would also come closest to; the GTK chooser selects nothing for a face it does not list.
std::string FamilyOrSans(const std::string& face) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face.c_str()) == 0;
  }
  g_free(families);
  return found ? face : "Sans";
}

}  // namespace

GtkDialogs::GtkDialogs() = default;

GtkDialogs::~GtkDialogs() {
  for (GtkWidget* widget : widgets_) {
    g_signal_handlers_disconnect_by_data(widget, this);
  }
  for (GtkPrintJob* job : print_jobs_) {
    g_object_unref(job);
  }
}

bool GtkDialogs::EnsureGtk() {
  // Safe to call again: it answers at once once GTK is up, and retries after a failure.
  return gtk_init_check(nullptr, nullptr) != FALSE;
}

void GtkDialogs::Adopt(GtkWidget* widget) {
  if (widgets_.insert(widget).second) {
    g_signal_connect(widget, "destroy", G_CALLBACK(OnWidgetDestroyed), this);
  }
}

void GtkDialogs::OnWidgetDestroyed(GtkWidget* widget, void* self) {
  auto& dialogs = *static_cast<GtkDialogs*>(self);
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

GtkWidget* GtkDialogs::WidgetOf(WindowHandle handle) const {
  auto* widget = reinterpret_cast<GtkWidget*>(handle);
  return widgets_.count(widget) != 0 ? widget : nullptr;
}

void OwnDialog(GtkDialogs& dialogs, GtkWidget* dialog, WindowHandle owner) {
  gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_keep_above(GTK_WINDOW(dialog), TRUE);
  gtk_window_set_position(GTK_WINDOW(dialog), GTK_WIN_POS_CENTER);
  if (GtkWidget* widget = dialogs.WidgetOf(owner); widget != nullptr && GTK_IS_WINDOW(widget)) {
    gtk_window_set_transient_for(GTK_WINDOW(dialog), GTK_WINDOW(widget));
    gtk_widget_realize(dialog);
    return;
  }
  gtk_widget_realize(dialog);
  GdkDisplay* display = gdk_display_get_default();
  if (owner <= 0 || display == nullptr || !GDK_IS_X11_DISPLAY(display)) {
    return;
  }
  // The program's forms are plain X windows: own the dialog through a foreign GDK window.
  GdkWindow* foreign = gdk_x11_window_foreign_new_for_display(display, static_cast<Window>(owner));
  if (foreign == nullptr) {
    return;
  }
  gdk_window_set_transient_for(gtk_widget_get_window(dialog), foreign);
  g_object_set_data_full(G_OBJECT(dialog), "kt-owner", foreign, g_object_unref);
}

void FlushGtk() {
  while (gtk_events_pending()) {
    gtk_main_iteration_do(FALSE);
  }
}

WindowHandle GtkDialogs::ParentOf(WindowHandle window) {
  GtkWidget* widget = WidgetOf(window);
  if (widget == nullptr || gtk_widget_is_toplevel(widget)) {
    return 0;
  }
  GtkWidget* top = gtk_widget_get_toplevel(widget);
  return top != widget && gtk_widget_is_toplevel(top) ? reinterpret_cast<WindowHandle>(top) : 0;
}

std::optional<DialogRect> GtkDialogs::WindowRectOf(WindowHandle window) {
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

std::optional<DialogRect> GtkDialogs::ClientRectOf(WindowHandle window) {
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

void GtkDialogs::MoveWindowTo(WindowHandle window,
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

void GtkDialogs::SetParentWindow(WindowHandle child, WindowHandle parent) {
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

void GtkDialogs::SetWindowPosition(WindowHandle window,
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

std::optional<DialogRect> GtkDialogs::WorkArea() {
  GdkMonitor* monitor = EnsureGtk() ? PrimaryMonitor() : nullptr;
  if (monitor == nullptr) {
    return std::nullopt;
  }
  GdkRectangle area{};
  gdk_monitor_get_workarea(monitor, &area);
  return DialogRect{area.x, area.y, area.x + area.width, area.y + area.height};
}

PixelSize GtkDialogs::ScreenSize() {
  GdkMonitor* monitor = EnsureGtk() ? PrimaryMonitor() : nullptr;
  if (monitor == nullptr) {
    return {};
  }
  GdkRectangle area{};
  gdk_monitor_get_geometry(monitor, &area);
  return {area.x + area.width, area.y + area.height};
}

void GtkDialogs::SetMessageResult(WindowHandle dialog, std::intptr_t result) {
  message_results_[dialog] = result;
}

std::intptr_t GtkDialogs::MessageResultOf(WindowHandle dialog) const {
  const auto found = message_results_.find(dialog);
  return found == message_results_.end() ? 0 : found->second;
}

std::string GtkDialogs::SelectedFilePath(WindowHandle dialog, int buffer_chars) {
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

DialogOutcome GtkDialogs::ShowColorDialog(ColorRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleRun run;
  run.hook = request.hook;
  run.dialog = gtk_color_chooser_dialog_new("Color", nullptr);
  GtkColorChooser* chooser = GTK_COLOR_CHOOSER(run.dialog);
  gtk_color_chooser_set_use_alpha(chooser, FALSE);
  std::array<GdkRGBA, 16> palette{};
  std::transform(request.custom_colors.begin(), request.custom_colors.end(), palette.begin(),
                 RgbaOf);
  gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, 16, palette.data());
  const GdkRGBA start = RgbaOf(request.color);
  gtk_color_chooser_set_rgba(chooser, &start);
  if ((request.flags & 2) != 0) {
    g_object_set(run.dialog, "show-editor", TRUE, nullptr);
  }
  const bool accepted = RunSimple(*this, run, request.owner, true);
  if (accepted) {
    GdkRGBA chosen{};
    gtk_color_chooser_get_rgba(chooser, &chosen);
    request.color = BgrOf(chosen);
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

DialogOutcome GtkDialogs::ShowFontDialog(FontRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleRun run;
  run.hook = request.hook;
  run.dialog = gtk_font_chooser_dialog_new("Font", nullptr);
  GtkFontChooser* chooser = GTK_FONT_CHOOSER(run.dialog);
  const int dpi = VerticalDpi();
  double points = request.point_size_tenths / 10.0;
  if (points <= 0 && request.font.height != 0) {
    points = std::abs(request.font.height) * 72.0 / dpi;
  }
  PangoFontDescription* start = pango_font_description_new();
  pango_font_description_set_family(start, FamilyOrSans(request.font.face_name).c_str());
  pango_font_description_set_size(
      start, static_cast<gint>(std::lround(std::max(points, 1.0) * PANGO_SCALE)));
  pango_font_description_set_weight(
      start, static_cast<PangoWeight>(request.font.weight != 0 ? request.font.weight : 400));
  pango_font_description_set_style(start,
                                   request.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_font_chooser_set_font_desc(chooser, start);
  pango_font_description_free(start);
  const bool accepted = RunSimple(*this, run, request.owner, true);
  if (accepted) {
    if (PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(chooser)) {
      double size = pango_font_description_get_size(chosen) / static_cast<double>(PANGO_SCALE);
      if ((request.flags & 8192) != 0) {
        // The Windows dialog refuses sizes outside the limits; keep within them.
        if (request.min_size > 0) {
          size = std::max(size, static_cast<double>(request.min_size));
        }
        if (request.max_size > 0) {
          size = std::min(size, static_cast<double>(request.max_size));
        }
      }
      const char* family = pango_font_description_get_family(chosen);
      request.font.face_name = family != nullptr ? family : request.font.face_name;
      request.font.weight = static_cast<std::int32_t>(pango_font_description_get_weight(chosen));
      request.font.italic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL;
      request.point_size_tenths = static_cast<std::int32_t>(std::lround(size * 10));
      request.font.height = -static_cast<std::int32_t>(std::lround(size * dpi / 72.0));
      request.font_type = (request.font.weight >= 600 ? 0x100u : 0x400u) |
                          (request.font.italic ? 0x200u : 0u) | 0x2000u;
      pango_font_description_free(chosen);
    }
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

DialogOutcome GtkDialogs::ShowPrintDialog(PrintRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleRun run;
  run.hook = request.hook != nullptr ? request.hook : request.setup_hook;
  run.dialog = gtk_print_unix_dialog_new("Print", nullptr);
  GtkPrintUnixDialog* dialog = GTK_PRINT_UNIX_DIALOG(run.dialog);
  GtkPrintSettings* settings = gtk_print_settings_new();
  gtk_print_settings_set_n_copies(settings, std::max<int>(1, request.copies));
  gtk_print_settings_set_collate(settings, (request.flags & 16) != 0);
  if ((request.flags & 2) != 0) {
    GtkPageRange range{std::max(0, request.from_page - 1), std::max(0, request.to_page - 1)};
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_RANGES);
    gtk_print_settings_set_page_ranges(settings, &range, 1);
  } else if ((request.flags & 1) != 0) {
    gtk_print_settings_set_print_pages(settings, GTK_PRINT_PAGES_SELECTION);
  }
  gtk_print_unix_dialog_set_settings(dialog, settings);
  g_object_unref(settings);
  gtk_print_unix_dialog_set_support_selection(dialog, (request.flags & 4) == 0);
  gtk_print_unix_dialog_set_has_selection(dialog, (request.flags & 4) == 0);
  gtk_print_unix_dialog_set_manual_capabilities(
      dialog,
      static_cast<GtkPrintCapabilities>(GTK_PRINT_CAPABILITY_COPIES | GTK_PRINT_CAPABILITY_COLLATE |
                                        GTK_PRINT_CAPABILITY_PAGE_SET));
  // The dialog answers OK for printing and APPLY for its preview button.
  const bool accepted = RunSimple(*this, run, request.owner, true);
  if (accepted) {
    GtkPrintSettings* chosen = gtk_print_unix_dialog_get_settings(dialog);
    GtkPageSetup* setup = gtk_print_unix_dialog_get_page_setup(dialog);
    GtkPrinter* printer = gtk_print_unix_dialog_get_selected_printer(dialog);
    std::uint32_t flags = request.flags & ~(1u | 2u | 16u | 32u);
    const GtkPrintPages pages = gtk_print_settings_get_print_pages(chosen);
    if (pages == GTK_PRINT_PAGES_RANGES) {
      int count = 0;
      GtkPageRange* ranges = gtk_print_settings_get_page_ranges(chosen, &count);
      if (count > 0) {
        flags |= 2;
        request.from_page = static_cast<std::uint16_t>(ranges[0].start + 1);
        request.to_page = static_cast<std::uint16_t>(ranges[count - 1].end + 1);
      }
      g_free(ranges);
    } else if (pages == GTK_PRINT_PAGES_SELECTION) {
      flags |= 1;
    }
    if (gtk_print_settings_get_collate(chosen)) {
      flags |= 16;
    }
    if (printer != nullptr && gtk_printer_is_virtual(printer)) {
      flags |= 32;
    }
    request.flags = flags;
    request.copies =
        static_cast<std::uint16_t>(std::max(1, gtk_print_settings_get_n_copies(chosen)));
    request.device = DeviceOf(chosen, setup);
    request.has_device = true;
    if ((request.flags & 256) != 0 && printer != nullptr) {
      // The device context is the job's Cairo surface; the job lives as long as this adapter.
      GtkPrintJob* job = gtk_print_job_new("Korvel Tavio", printer, chosen, setup);
      cairo_surface_t* surface = gtk_print_job_get_surface(job, nullptr);
      if (surface != nullptr) {
        print_jobs_.push_back(job);
        request.hdc = reinterpret_cast<std::intptr_t>(surface);
      } else {
        g_object_unref(job);
      }
    }
    g_object_unref(chosen);
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

DialogOutcome GtkDialogs::ShowPageSetupDialog(PageSetupRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleRun run;
  run.hook = request.hook;
  run.dialog = gtk_page_setup_unix_dialog_new("Page Setup", nullptr);
  GtkPageSetupUnixDialog* dialog = GTK_PAGE_SETUP_UNIX_DIALOG(run.dialog);
  const bool millimetres = (request.flags & 8) != 0;
  const GtkUnit unit = millimetres ? GTK_UNIT_MM : GTK_UNIT_INCH;
  const double factor = millimetres ? 100.0 : 1000.0;
  GtkPageSetup* setup = gtk_page_setup_new();
  gtk_page_setup_set_left_margin(setup, request.margins.left / factor, unit);
  gtk_page_setup_set_top_margin(setup, request.margins.top / factor, unit);
  gtk_page_setup_set_right_margin(setup, request.margins.right / factor, unit);
  gtk_page_setup_set_bottom_margin(setup, request.margins.bottom / factor, unit);
  gtk_page_setup_unix_dialog_set_page_setup(dialog, setup);
  g_object_unref(setup);
  const bool accepted = RunSimple(*this, run, request.owner, true);
  if (accepted) {
    GtkPageSetup* chosen = gtk_page_setup_unix_dialog_get_page_setup(dialog);
    const auto scaled = [&](double value) {
      return static_cast<std::int32_t>(std::lround(value * factor));
    };
    request.margins = {scaled(gtk_page_setup_get_left_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_top_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_right_margin(chosen, unit)),
                       scaled(gtk_page_setup_get_bottom_margin(chosen, unit))};
    GtkPrintSettings* settings = gtk_page_setup_unix_dialog_get_print_settings(dialog);
    request.device = DeviceOf(settings, chosen);
    request.has_device = true;
    if (settings != nullptr) {
      g_object_unref(settings);
    }
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

std::optional<std::string> GtkDialogs::FileTitleOf(std::string_view path, int buffer_chars) {
  if (path.empty() || path.back() == '/') {
    return std::nullopt;
  }
  const std::size_t slash = path.rfind('/');
  std::string title(slash == std::string_view::npos ? path : path.substr(slash + 1));
  if (Utf16Length(title) >= static_cast<std::size_t>(std::max(buffer_chars, 0))) {
    return std::nullopt;
  }
  return title;
}

std::uint32_t GtkDialogs::SystemColor(int index) {
  return index >= 0 && index < 16 ? kSystemColors[static_cast<std::size_t>(index)] : 0;
}

std::optional<std::uint32_t> GtkDialogs::TranslateColor(std::uint32_t ole_color) {
  const std::uint32_t kind = ole_color >> 24;
  if (kind == 0x00 || kind == 0x02) {
    return ole_color & 0xFFFFFF;  // Plain RGB, or RGB marked for a palette.
  }
  if (kind == 0x80 && (ole_color & 0xFFFFFF) < 16) {
    return kSystemColors[ole_color & 0xFF];
  }
  return std::nullopt;
}

int GtkDialogs::VerticalDpi() {
  GdkScreen* screen = gdk_display_get_default() != nullptr ? gdk_screen_get_default() : nullptr;
  const double dpi = screen != nullptr ? gdk_screen_get_resolution(screen) : -1;
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96;
}

std::intptr_t GtkDialogs::OpenModule(std::string_view file) {
  return reinterpret_cast<std::intptr_t>(dlopen(std::string(file).c_str(), RTLD_NOW | RTLD_LOCAL));
}

void GtkDialogs::CloseModule(std::intptr_t module) {
  dlclose(reinterpret_cast<void*>(module));
}

std::string GtkDialogs::ErrorText(std::uint32_t code, int /*buffer_chars*/) {
  return g_strerror(static_cast<int>(code));
}

std::uint32_t GtkDialogs::ShowHelpFile(WindowHandle /*owner*/,
                                       std::string_view file,
                                       std::uint32_t command,
                                       std::uintptr_t /*data*/) {
  // The commands that bring the help file up; the others only tune a help window that the
  // default handler does not have.
  constexpr std::uint32_t kShowing[] = {1, 3, 8, 9, 10, 11, 12, 0x101, 0x102, 0x105, 0x201};
  if (std::find(std::begin(kShowing), std::end(kShowing), command) == std::end(kShowing)) {
    return 0;
  }
  const std::string path(file);
  if (path.empty() || !g_file_test(path.c_str(), G_FILE_TEST_IS_REGULAR)) {
    return ENOENT;
  }
  GFile* gfile = g_file_new_for_path(path.c_str());
  gchar* uri = g_file_get_uri(gfile);
  g_object_unref(gfile);
  GError* error = nullptr;
  const gboolean launched = g_app_info_launch_default_for_uri(uri, nullptr, &error);
  g_free(uri);
  if (launched) {
    return 0;
  }
  g_clear_error(&error);
  return ENOEXEC;
}

std::string GtkDialogs::ExecutableBaseName() {
  gchar* target = g_file_read_link("/proc/self/exe", nullptr);
  std::string name = target != nullptr ? target : "korvel-tavio";
  g_free(target);
  name = name.substr(name.rfind('/') + 1);
  if (const std::size_t dot = name.rfind('.'); dot != std::string::npos && dot > 0) {
    name.erase(dot);
  }
  return name;
}

}  // namespace kt::gtk
