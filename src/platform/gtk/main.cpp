// The Linux program's entry: wires the adapters to the core and runs the GLib main loop,
// which delivers every timer, X event and D-Bus reply on the one user-interface thread.

#include <glib-unix.h>
#include <glib.h>

#include <csignal>

#include "platform/gtk/single_instance_lock.h"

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

  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  g_unix_signal_add(SIGTERM, QuitLoop, loop);
  g_unix_signal_add(SIGINT, QuitLoop, loop);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
