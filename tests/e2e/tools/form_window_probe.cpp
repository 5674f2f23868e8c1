// A form window of the Linux program with nothing on it but a red left half, for checking the
// window's X plumbing from a script: it sets the window's hints like the rest screen does,
// and prints every event the window reports to its form, one line each. SIGUSR1 hides the
// window, SIGUSR2 shows it again, SIGHUP hides it and shows it again at once; a close request
// ends the probe.

#include <glib-unix.h>
#include <glib.h>

#include <csignal>

#include <cstdio>
#include <memory>

#include "platform/linux/x11/x_connection.h"
#include "platform/linux/x11/x_window_system.h"

namespace {

class PrintingForm : public kt::FormWindowEvents {
 public:
  explicit PrintingForm(GMainLoop* loop) : loop_(loop) {}
  kt::FormWindow* window = nullptr;

  void OnPaint(kt::Painter& painter, const kt::RectF& dirty) override {
    painter.FillRect(dirty, {0, 0, 0});
    painter.FillRect({0, 0, 100, 100}, {255, 0, 0});
    if (!painted_) {
      painted_ = true;
      Print("painted");
    }
  }
  void OnPointerMove(double x, double y) override {
    const kt::CursorShape shape =
        x < 100 && y < 100 ? kt::CursorShape::kHand : kt::CursorShape::kArrow;
    window->SetCursor(shape);
  }
  void OnClick(kt::PointerButton button, double x, double y) override {
    std::printf("click %d %g %g\n", static_cast<int>(button), x, y);
    std::fflush(stdout);
  }
  void OnDoubleClick(kt::PointerButton button, double x, double y) override {
    std::printf("double %d %g %g\n", static_cast<int>(button), x, y);
    std::fflush(stdout);
  }
  void OnKeyPress(char32_t character) override {
    std::printf("key %u\n", static_cast<unsigned>(character));
    std::fflush(stdout);
  }
  static gboolean HideWindow(gpointer self) {
    auto* form = static_cast<PrintingForm*>(self);
    form->window->Hide();
    form->painted_ = false;
    return G_SOURCE_CONTINUE;
  }
  static gboolean ShowWindow(gpointer self) {
    auto* form = static_cast<PrintingForm*>(self);
    form->window->Show();
    form->window->SetTopmost();
    return G_SOURCE_CONTINUE;
  }
  static gboolean HideAndShowWindow(gpointer self) {
    HideWindow(self);
    return ShowWindow(self);
  }
  void OnCloseRequest() override {
    Print("close");
    g_main_loop_quit(loop_);
  }

 private:
  static void Print(const char* line) {
    std::printf("%s\n", line);
    std::fflush(stdout);
  }

  GMainLoop* loop_;
  bool painted_ = false;
};

}  // namespace

int main() {
  const std::unique_ptr<kt::gtk::XConnection> connection(kt::gtk::XConnection::Open());
  if (connection == nullptr) {
    std::fprintf(stderr, "form window probe: cannot open the display\n");
    return 1;
  }
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  kt::gtk::XWindowSystem windows(*connection);
  PrintingForm form(loop);
  kt::FormWindowSpec spec;
  spec.caption = "Form window probe 探针";
  spec.icon_name = "appIcon";
  spec.bounds = {0, 0, 300, 200};
  const std::unique_ptr<kt::FormWindow> window = windows.CreateFormWindow(spec, form);
  form.window = window.get();
  std::printf("window %lu scale %g\n", static_cast<unsigned long>(window->NativeHandle()),
              windows.scale());
  std::fflush(stdout);
  window->SetSkipTaskbar();
  window->SetOpacity(245);
  window->Maximize();
  window->Show();
  window->SetTopmost();
  g_unix_signal_add(SIGUSR1, PrintingForm::HideWindow, &form);
  g_unix_signal_add(SIGUSR2, PrintingForm::ShowWindow, &form);
  g_unix_signal_add(SIGHUP, PrintingForm::HideAndShowWindow, &form);
  g_main_loop_run(loop);
  g_main_loop_unref(loop);
  return 0;
}
