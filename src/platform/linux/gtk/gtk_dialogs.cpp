#include "platform/linux/gtk/gtk_dialogs.h"

#include <dlfcn.h>
#include <gio/gio.h>

#include <algorithm>
#include <cerrno>
#include <iterator>

#include "platform/linux/gtk/gtk_color_dialog.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"
#include "platform/linux/gtk/gtk_file_dialog.h"
#include "platform/linux/gtk/gtk_font_dialog.h"

namespace kt::gtk {

DialogOutcome GtkDialogs::ShowOpenFile(FileDialogRequest& request) {
  return RunFileDialog(windows_, request, FileDialogKind::kOpen);
}

DialogOutcome GtkDialogs::ShowSaveFile(FileDialogRequest& request) {
  return RunFileDialog(windows_, request, FileDialogKind::kSave);
}

DialogOutcome GtkDialogs::ShowColorDialog(ColorRequest& request) {
  return RunColorDialog(windows_, request);
}

DialogOutcome GtkDialogs::ShowFontDialog(FontRequest& request) {
  return RunFontDialog(windows_, request);
}

DialogOutcome GtkDialogs::ShowPrintDialog(PrintRequest& request) {
  return printing_.ShowPrint(request);
}

DialogOutcome GtkDialogs::ShowPageSetupDialog(PageSetupRequest& request) {
  return printing_.ShowPageSetup(request);
}

void GtkDialogs::CancelOpenDialogs() {
  windows_.CancelRunning();
}

std::optional<std::string> GtkDialogs::FileTitleOf(std::string_view path, int buffer_chars) {
  return gtk::FileTitleOf(path, buffer_chars);
}

std::uint32_t GtkDialogs::SystemColor(int index) {
  return SystemColorOf(index);
}

std::optional<std::uint32_t> GtkDialogs::TranslateColor(std::uint32_t ole_color) {
  return TranslateOleColor(ole_color);
}

int GtkDialogs::VerticalDpi() {
  return ScreenVerticalDpi();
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
