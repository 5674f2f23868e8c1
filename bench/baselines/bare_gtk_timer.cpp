// A reference for bench/run.sh: what GTK 3 costs a program that does nothing, one hidden
// window (realized, never shown) and a 100 ms timer, so that the toolkit's share of a
// memory bill can be told from the program's.

#include <gtk/gtk.h>

namespace {

gboolean Tick(gpointer counter) {
  ++*static_cast<unsigned long*>(counter);
  return G_SOURCE_CONTINUE;
}

}  // namespace

int main(int argc, char** argv) {
  gtk_init(&argc, &argv);
  GtkWidget* window = gtk_window_new(GTK_WINDOW_TOPLEVEL);
  gtk_widget_realize(window);
  unsigned long ticks = 0;
  g_timeout_add(100, Tick, &ticks);
  gtk_main();
  return 0;
}
