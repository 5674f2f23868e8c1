// The Linux program's entry: wires the adapters to the core and runs the GLib main loop,
// which delivers every timer, X event and D-Bus reply on the one user-interface thread.

#include <glib-unix.h>
#include <glib.h>

#include <clocale>
#include <csignal>
#include <cstdio>
#include <memory>

#include "core/application.h"
#include "core/registry_product_settings.h"
#include "platform/gtk/dbus_session_api.h"
#include "platform/gtk/glib_timer_api.h"
#include "platform/gtk/heap_return.h"
#include "platform/gtk/hive_registry.h"
#include "platform/gtk/pango_text_measurer.h"
#include "platform/gtk/pixbuf_image_api.h"
#include "platform/gtk/proc_processes.h"
#include "platform/gtk/single_instance_lock.h"
#include "platform/gtk/x_connection.h"
#include "platform/gtk/x_window_system.h"
#include "platform/gtk/xi2_keyboard_hook.h"
#include "settings/mdl_registry.h"

namespace {

gboolean QuitLoop(gpointer loop) {
  g_main_loop_quit(static_cast<GMainLoop*>(loop));
  return G_SOURCE_REMOVE;
}

}  // namespace

int main() {
  kt::gtk::SingleInstanceLock instance_lock;
  if (!instance_lock.TryAcquire()) {
    // A copy is running already: end at once and silently, leaving it untouched.
    return 0;
  }
  kt::gtk::KeepLargeBlocksOffTheHeap();
  // The user's language for Xlib's text conversions; numbers keep the C form everywhere.
  std::setlocale(LC_ALL, "");
  std::setlocale(LC_NUMERIC, "C");

  const std::unique_ptr<kt::gtk::XConnection> connection(kt::gtk::XConnection::Open());
  if (connection == nullptr) {
    std::fputs("korvel-tavio: cannot open the X display\n", stderr);
    return 1;
  }
  kt::gtk::XWindowSystem windows(*connection);
  kt::gtk::PangoTextMeasurer measurer(windows.text());
  kt::gtk::PixbufImageApi images(windows.scale());
  windows.KeepPicturesOnlyWhileShown(images);
  kt::gtk::GlibTimerApi timers;
  kt::gtk::DbusSessionApi session;
  // The keys of the same display as the forms, on a connection of its own.
  kt::gtk::Xi2KeyboardHook keyboard(DisplayString(connection->display()));
  kt::gtk::HiveRegistry registry(kt::gtk::HiveRegistry::UserConfigHome());
  kt::mdlRegistry store(registry);
  kt::RegistryProductSettings settings(store);
  kt::gtk::ProcProcesses processes;

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, QuitLoop, loop);
  g_unix_signal_add(SIGINT, QuitLoop, loop);
  {
    kt::Application app(
        {windows, measurer, images, timers, session, settings, &keyboard, &store, &processes},
        [loop] { g_main_loop_quit(loop); });
    app.Load();
    g_main_loop_run(loop);
  }
  g_main_loop_unref(loop);
  return 0;
}
