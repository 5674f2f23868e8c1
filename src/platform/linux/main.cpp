// The Linux program's entry: wires the adapters to the core and runs the GLib main loop,
// which delivers every timer, X event and D-Bus reply on the one user-interface thread.

#include <glib-unix.h>
#include <glib.h>

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/application.h"
#include "app/store_failure_notice.h"
#include "core/command_line.h"
#include "core/cycle_status.h"
#include "core/registry_product_settings.h"
#include "platform/linux/cairo/pango_text_measurer.h"
#include "platform/linux/dbus/dbus_session_api.h"
#include "platform/linux/dbus/mutter_idle_watch.h"
#include "platform/linux/dbus/running_copy_bus.h"
#include "platform/linux/dbus/session_presence_watch.h"
#include "platform/linux/gettext/gettext_catalogue.h"
#include "platform/linux/glib_timer_api.h"
#include "platform/linux/gstreamer/gst_media_api.h"
#include "platform/linux/gtk/gtk_dialog_windows.h"
#include "platform/linux/gtk/gtk_dialogs.h"
#include "platform/linux/gtk/gtk_frame_window.h"
#include "platform/linux/gtk/heap_memory.h"
#include "platform/linux/idle_source_choice.h"
#include "platform/linux/pixbuf/heap_return.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"
#include "platform/linux/presence_sources.h"
#include "platform/linux/process/proc_processes.h"
#include "platform/linux/process/single_instance_lock.h"
#include "platform/linux/process/ui_watchdog.h"
#include "platform/linux/settings_file/hive_registry.h"
#include "platform/linux/wayland/layer_window_system.h"
#include "platform/linux/wayland/wayland_connection.h"
#include "platform/linux/wayland/wayland_idle_watch.h"
#include "platform/linux/wayland/wayland_session.h"
#include "platform/linux/x11/x_connection.h"
#include "platform/linux/x11/x_idle_watch.h"
#include "platform/linux/x11/x_window_system.h"
#include "platform/linux/x11/xi2_keyboard_hook.h"
#include "settings/mdl_registry.h"

namespace {

gboolean QuitLoop(gpointer loop) {
  auto* main_loop = static_cast<GMainLoop*>(loop);
  if (g_main_depth() > 1 || !g_main_loop_is_running(main_loop)) {
    // Delivered by a dialog's own loop inside a handler, which would hold the outer loop's
    // end until the dialog closed. Between two handlers nothing is half done (every setting
    // is written whole when it changes), and the X server drops the window and the keyboard
    // grab with the connection, so the process ends here.
    std::_Exit(0);
  }
  g_main_loop_quit(main_loop);
  return G_SOURCE_REMOVE;
}

// The folder the program's executable is in; "" when the system does not say.
std::string ProgramFolder() {
  gchar* exe = g_file_read_link("/proc/self/exe", nullptr);
  if (exe == nullptr) {
    return "";
  }
  gchar* folder = g_path_get_dirname(exe);
  std::string result(folder);
  g_free(folder);
  g_free(exe);
  return result;
}

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? "" : value;
}

}  // namespace

int main(int argc, char** argv) {
  // The user's language for the texts and for Xlib's text conversions; numbers keep the C form
  // everywhere. Set before the command line is read, whose help is translated too.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");
  const std::unique_ptr<kt::gtk::GettextCatalogue> catalogue =
      kt::gtk::GettextCatalogue::SetUp(kt::PosixLanguages(EnvironmentValue),
                                       kt::gtk::GettextCatalogue::LocaleFolders(ProgramFolder()));
  kt::InstallTextCatalogue(catalogue.get());

  const kt::CommandLineReply command_line =
      kt::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), "korvel-tavio");
  if (command_line.status) {
    // The running copy's status, read over the bus; this process changes nothing.
    const std::optional<kt::CycleStatus> status = kt::gtk::AskRunningCopyForStatus();
    if (!status) {
      std::fputs("korvel-tavio: no running copy answered\n", stderr);
      return 1;
    }
    const std::string text = *command_line.status == kt::StatusFormat::kJson
                                 ? kt::StatusJson(*status)
                                 : kt::StatusLine(*status);
    std::fputs(text.c_str(), stdout);
    return 0;
  }
  if (!command_line.run) {
    const auto writer = [](std::FILE* stream) {
      return [stream](std::string_view text) -> std::optional<std::string> {
        // The flush is where a full device or a closed pipe shows.
        if (std::fwrite(text.data(), 1, text.size(), stream) == text.size() &&
            std::fflush(stream) == 0) {
          return std::nullopt;
        }
        return std::string(std::strerror(errno));
      };
    };
    return kt::PrintCommandLineReply(command_line, "korvel-tavio", writer(stdout), writer(stderr));
  }
  kt::gtk::SingleInstanceLock instance_lock;
  if (instance_lock.TryAcquire() == kt::gtk::LockOutcome::kHeldElsewhere) {
    // A copy is running already: it opens its panel, as the shortcut would, and this one
    // ends at once and silently, changing nothing stored.
    kt::gtk::AskRunningCopyToOpenPanel();
    return 0;
  }
  for (const std::string& problem : instance_lock.problems()) {
    std::fprintf(stderr, "korvel-tavio: %s\n", problem.c_str());
  }
  kt::gtk::KeepLargeBlocksOffTheHeap();

  const std::unique_ptr<kt::gtk::XConnection> connection(kt::gtk::XConnection::Open());
  if (connection == nullptr) {
    std::fputs("korvel-tavio: cannot open the X display\n", stderr);
    return 1;
  }
  // The catalogue in use decides the face of the forms' texts and which drawing of the pictures
  // with words in them is shown.
  const kt::Catalogue shown_catalogue =
      catalogue != nullptr ? catalogue->catalogue() : kt::Catalogue::kSource;
  kt::gtk::XWindowSystem x_windows(*connection, kt::WritingOf(shown_catalogue));
  kt::gtk::UiWatchdog watchdog;
  x_windows.set_watchdog(&watchdog);
  // On a Wayland compositor with a layer shell (sway and the other wlroots ones, KDE) the rest
  // screen is an overlay of its own; elsewhere (GNOME, X11) every form is an X window.
  std::unique_ptr<kt::gtk::WaylandConnection> wayland;
  std::unique_ptr<kt::gtk::LayerWindowSystem> layer_windows;
  if (kt::gtk::IsWaylandSession()) {
    wayland.reset(kt::gtk::WaylandConnection::Open());
  }
  if (wayland != nullptr) {
    layer_windows = std::make_unique<kt::gtk::LayerWindowSystem>(x_windows, *wayland);
    layer_windows->set_watchdog(&watchdog);
  }
  kt::WindowSystem& windows = layer_windows != nullptr
                                  ? static_cast<kt::WindowSystem&>(*layer_windows)
                                  : static_cast<kt::WindowSystem&>(x_windows);
  kt::gtk::PangoTextMeasurer measurer(x_windows.text());
  kt::gtk::PixbufImageApi images(x_windows.scale(), kt::CatalogueName(shown_catalogue));
  // Whichever window system the forms are made by counts what shows.
  if (layer_windows != nullptr) {
    layer_windows->KeepPicturesOnlyWhileShown(images);
  } else {
    x_windows.KeepPicturesOnlyWhileShown(images);
  }
  kt::gtk::GlibTimerApi timers;
  kt::gtk::DbusSessionApi session;
  // The keys of the same display as the forms, on a connection of its own.
  kt::gtk::Xi2KeyboardHook keyboard(DisplayString(connection->display()));
  const auto standard_error = [](std::string_view line) {
    std::fprintf(stderr, "korvel-tavio: %.*s\n", static_cast<int>(line.size()), line.data());
  };
  kt::StoreFailureNotice store_failures(windows, standard_error);
  kt::gtk::HiveRegistry registry(kt::gtk::HiveRegistry::UserConfigHome());
  registry.set_failure_listener(&store_failures);
  kt::mdlRegistry store(registry);
  kt::RegistryProductSettings settings(store);
  kt::gtk::ProcProcesses processes;
  // The picture chooser's: GTK dialogs (GTK starts on the first one), GStreamer for sounds.
  kt::gtk::GtkDialogWindows dialog_windows;
  kt::gtk::GtkDialogs dialogs(dialog_windows);
  if (layer_windows != nullptr) {
    dialog_windows.on_modal_changed = [&layer_windows](bool up) { layer_windows->SetDialogUp(up); };
  }
  kt::gtk::HeapMemory memory;
  kt::gtk::GstMediaApi media;
  kt::gtk::GtkFrameWindowApi frames(dialog_windows, x_windows.text());
  kt::gtk::PixbufPictureSizes picture_sizes;
  // Time away: one idle source, the first the session offers of those its kind can trust.
  const kt::gtk::SessionKind session_kind =
      kt::gtk::IsWaylandSession() ? kt::gtk::SessionKind::kWayland : kt::gtk::SessionKind::kX11;
  kt::gtk::IdleOffers idle_offers;
  idle_offers.x_sync =
      session_kind == kt::gtk::SessionKind::kX11 && kt::gtk::XIdleWatch::Offered(*connection);
  // A notice is of a seat: without one there is nothing to watch.
  if (wayland != nullptr && wayland->seat() != nullptr) {
    idle_offers.ext_idle_notifier = wayland->idle_notifier() != nullptr;
    idle_offers.kde_idle = wayland->kde_idle() != nullptr;
  }
  // Only asked of the bus when nothing else will do.
  if (kt::gtk::ChooseIdleSource(session_kind, idle_offers) == kt::gtk::IdleSource::kNone) {
    idle_offers.mutter_idle_monitor = kt::gtk::MutterIdleWatch::Offered();
  }
  std::unique_ptr<kt::PresenceApi> idle;
  switch (kt::gtk::ChooseIdleSource(session_kind, idle_offers)) {
    case kt::gtk::IdleSource::kXSync:
      idle = std::make_unique<kt::gtk::XIdleWatch>(*connection);
      break;
    case kt::gtk::IdleSource::kExtIdleNotifier:
    case kt::gtk::IdleSource::kKdeIdle:
      idle = std::make_unique<kt::gtk::WaylandIdleWatch>(*wayland);
      break;
    case kt::gtk::IdleSource::kMutterIdleMonitor:
      idle = std::make_unique<kt::gtk::MutterIdleWatch>();
      break;
    case kt::gtk::IdleSource::kNone:
      standard_error(kt::gtk::NoIdleSourceLine(session_kind));
      break;
  }
  kt::gtk::SessionPresenceWatch lock_and_sleep;
  kt::gtk::PresenceSources presence{idle.get(), &lock_and_sleep};

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, QuitLoop, loop);
  g_unix_signal_add(SIGINT, QuitLoop, loop);
  {
    kt::ApplicationPorts ports{windows,  measurer,  images, timers,    session,
                               settings, &keyboard, &store, &processes};
    ports.picture_chooser.emplace(kt::PictureChooserPorts{windows, measurer, images, picture_sizes,
                                                          dialogs, dialog_windows, memory, media,
                                                          frames, '/'});
    ports.program_folder = ProgramFolder();
    ports.presence = &presence;
    ports.standard_error = standard_error;
    kt::Application app(ports, [loop] { g_main_loop_quit(loop); });
    kt::gtk::PanelRequestService panel_requests([&app] { app.OpenPanelByShortcut(); },
                                                [&app] { return app.core().CurrentStatus(); });
    app.core().StatusChanged = [&panel_requests] { panel_requests.StatusChanged(); };
    app.core().ReportProblem = [](std::string_view line) {
      std::fprintf(stderr, "korvel-tavio: %.*s", static_cast<int>(line.size()), line.data());
    };
    app.Load();
    g_main_loop_run(loop);
  }
  g_main_loop_unref(loop);
  return 0;
}
