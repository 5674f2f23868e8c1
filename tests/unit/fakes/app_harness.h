#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "app/application.h"
#include "core/program_settings.h"
#include "fakes/fake_frame_window_api.h"
#include "fakes/fake_image_api.h"
#include "fakes/fake_presence_api.h"
#include "fakes/fake_processes.h"
#include "fakes/fake_text_measurer.h"
#include "fakes/fake_timer_api.h"
#include "fakes/memory_product_settings.h"
#include "fakes/memory_registry.h"
#include "fakes/recording_dialog_api.h"
#include "fakes/recording_keyboard_hook_api.h"
#include "fakes/recording_media_api.h"
#include "fakes/recording_session_api.h"
#include "fakes/recording_window_system.h"
#include "settings/mdl_registry.h"

namespace kt::fakes {

// The whole program over fakes: the test sets up the screen, the stored settings and the
// picture files, then starts it as a platform's main() would.
struct AppHarness {
  explicit AppHarness(ScreenMetrics screen = {1024, 768, 96}) : windows(screen) {}

  void Start() {
    ApplicationPorts ports{windows,  measurer, images, timers,    session,
                           settings, &hook,    &store, &processes};
    ports.picture_chooser.emplace(PictureChooserPorts{windows, measurer, images, picture_sizes,
                                                      dialogs, dialogs, dialogs, media, frames});
    ports.program_folder = kProgramFolder;
    ports.presence = &presence;
    app = std::make_unique<Application>(ports, [this] { ++quits; });
    app->Load();
  }
  // Work and rest lengths in seconds as an earlier run stored them; without a rest length the
  // rest's stays unstored.
  void StoreLengths(std::int32_t busy_seconds,
                    std::optional<std::int32_t> rest_seconds = std::nullopt) {
    settings.Set(std::string(kBusyExpired.name), busy_seconds);
    if (rest_seconds) {
      settings.Set(std::string(kRestExpired.name), *rest_seconds);
    }
  }
  void StartWithLengths(std::int32_t busy_seconds,
                        std::optional<std::int32_t> rest_seconds = std::nullopt) {
    StoreLengths(busy_seconds, rest_seconds);
    Start();
  }
  // The work period is up: the next tick brings the rest screen.
  void StartRest() {
    {
      TickSource::Change change(core().tmrNap());
      core().BusyCount = core().BusyTicks;
    }
    RunTicks(1);
  }
  // A click in the middle of the element, as the user clicks it.
  void ClickOn(const ui::Element& element) {
    const RectF box = element.Bounds();
    window().Click(box.left + box.width / 2, box.top + box.height / 2);
  }
  // Clicks each entry cell of the rest screen until it shows the digit wanted; a cell that
  // never does within a round of its digits fails the test (the harness serves benchmarks
  // too, so it throws rather than asserts).
  void EnterCode(const std::array<std::int32_t, 3>& code) {
    for (int i = 0; i < 3; ++i) {
      const auto cell = static_cast<std::size_t>(i);
      for (int clicks = 0; core().EnteredCode[cell] != code[cell]; ++clicks) {
        if (clicks == 4) {
          throw std::logic_error("an entry cell does not take the digit wanted");
        }
        ClickOn(main().imPwdNew2(i));
      }
    }
  }
  void EnterStoredCode() { EnterCode(core().StoredCode); }
  // Ticks of the cycle as the real timers deliver them: the clock moves in steps of 100 ms.
  void RunTicks(int ticks) {
    for (int i = 0; i < ticks; ++i) {
      timers.Advance(100);
    }
  }

  mdlSovane& core() { return app->core(); }
  ui::fmMain& main() { return app->main_form(); }
  RecordingFormWindow& window() { return windows.window(0); }

  static constexpr const char* kProgramFolder = "C:\\Program Files\\Korvel Tavio";

  RecordingWindowSystem windows;
  FakeTextMeasurer measurer;
  FakeImageApi images;
  FakeTimerApi timers;
  RecordingSessionApi session;
  MemoryProductSettings settings;
  RecordingKeyboardHookApi hook;
  // The registry beyond the program's own values: the Run key, the earlier product's keys.
  MemoryRegistry registry;
  mdlRegistry store{registry};
  FakeProcesses processes;
  FakePresenceApi presence;
  // The picture chooser's ports: the file dialog plays the user through its scripts.
  FakePictureSizes picture_sizes;
  kt::testing::RecordingDialogApi dialogs;
  RecordingMediaApi media;
  FakeFrameWindowApi frames;
  int quits = 0;
  std::unique_ptr<Application> app;
};

}  // namespace kt::fakes
