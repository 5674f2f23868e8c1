// Times, for the Linux program's real object graph on the display named by $DISPLAY, how long
// it takes from the start of the tick that begins a rest to the first frame of the rest
// screen having reached the X server (XSync after the copy). The settings are those of the
// user's hive ($XDG_CONFIG_HOME), so store short lengths there first.
//
// kt_bench_first_frame RESTS: prints one line per rest and ends after that many rests.

#include <glib.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>

#include "app/application.h"
#include "core/registry_product_settings.h"
#include "platform/linux/cairo/pango_text_measurer.h"
#include "platform/linux/dbus/dbus_session_api.h"
#include "platform/linux/glib_timer_api.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"
#include "platform/linux/settings_file/hive_registry.h"
#include "platform/linux/x11/x_connection.h"
#include "platform/linux/x11/x_form_window.h"
#include "platform/linux/x11/x_window_system.h"
#include "settings/mdl_registry.h"

namespace {

double NowMs() {
  return static_cast<double>(g_get_monotonic_time()) / 1000.0;
}

// GLib timers whose callbacks note when they start, and whether the rest screen came up
// during them.
class TimingTimers : public kt::gtk::GlibTimerApi {
 public:
  std::function<bool()> form_visible;
  double rest_tick_started_ms = -1;

  std::unique_ptr<kt::Timer> StartPeriodic(int interval_ms,
                                           std::function<void()> on_tick) override {
    return GlibTimerApi::StartPeriodic(interval_ms, Wrap(std::move(on_tick)));
  }
  std::unique_ptr<kt::Timer> StartOneShot(std::int64_t delay_ms,
                                          std::function<void()> on_fire) override {
    return GlibTimerApi::StartOneShot(delay_ms, Wrap(std::move(on_fire)));
  }

 private:
  std::function<void()> Wrap(std::function<void()> callback) {
    return [this, callback = std::move(callback)] {
      const double started = NowMs();
      const bool before = form_visible();
      callback();
      if (!before && form_visible()) {
        rest_tick_started_ms = started;
      }
    };
  }
};

}  // namespace

int main(int argc, char** argv) {
  const int rests = argc > 1 ? std::atoi(argv[1]) : 3;
  const std::unique_ptr<kt::gtk::XConnection> connection(kt::gtk::XConnection::Open());
  if (connection == nullptr) {
    std::fputs("no display\n", stderr);
    return 1;
  }
  kt::gtk::XWindowSystem windows(*connection);
  kt::gtk::PangoTextMeasurer measurer(windows.text());
  kt::gtk::PixbufImageApi images(windows.scale());
  windows.KeepPicturesOnlyWhileShown(images);
  TimingTimers timers;
  kt::gtk::DbusSessionApi session;
  kt::gtk::HiveRegistry registry(kt::gtk::HiveRegistry::UserConfigHome());
  kt::mdlRegistry store(registry);
  kt::RegistryProductSettings settings(store);
  GMainLoop* loop = g_main_loop_new(nullptr, FALSE);
  {
    kt::Application app({windows, measurer, images, timers, session, settings, nullptr},
                        [loop] { g_main_loop_quit(loop); });
    timers.form_visible = [&app] { return app.main_form().form().Visible(); };
    int measured = 0;
    windows.main_window()->on_frame_painted = [&] {
      if (timers.rest_tick_started_ms < 0) {
        return;
      }
      std::printf("rest %d: first frame %.1f ms after the tick began\n", measured + 1,
                  NowMs() - timers.rest_tick_started_ms);
      std::fflush(stdout);
      timers.rest_tick_started_ms = -1;
      if (++measured == rests) {
        g_main_loop_quit(loop);
      }
    };
    app.Load();
    g_main_loop_run(loop);
  }
  g_main_loop_unref(loop);
  return 0;
}
