#include "app/application.h"

#include <exception>

#include "platform/presence_api.h"
#include "platform/window_system.h"
#include "toolkit/units.h"

namespace kt {

namespace {

// The load and unload handlers go on past a failing step.
template <typename Step>
void SkipOnFailure(Step step) {
  try {
    step();
  } catch (const std::exception&) {
    // Skipped; the next step runs.
  }
}

}  // namespace

Application::Application(const ApplicationPorts& ports, std::function<void()> quit)
    : windows_(ports.windows),
      presence_(ports.presence),
      quit_(std::move(quit)),
      chooser_ports_(ports.picture_chooser),
      main_(ports.windows, ports.measurer, ports.images, ports.timers),
      hook_(ports.keyboard_hook == nullptr
                ? nullptr
                : std::make_unique<mdlHook>(
                      *ports.keyboard_hook,
                      main_.form().Window(),
                      [this] { return main_.form().Visible() && !core_.PanelShown; },
                      [this] { OpenPanelByShortcut(); })),
      core_(main_, ports.settings, ports.windows, ports.session, ports.timers, hook_.get()),
      wake_controls_(main_, core_),
      panel_(main_,
             core_,
             core_,
             {ports.images, ports.session, ports.registry, ports.processes, [this] { Unload(); },
              ports.picture_chooser
                  ? std::function<fmDlgExt&()>([this]() -> fmDlgExt& { return PictureChooser(); })
                  : nullptr,
              ports.program_folder, ports.standard_error,
              ports.picture_chooser ? &ports.picture_chooser->dialogs : nullptr}) {
  main_.form().on_close_request = [this] { Unload(); };
  main_.on_resized = [this] { panel_.PlaceInCorner(); };
}

Application::~Application() {
  Terminate();
}

void Application::Load() {
  // No tick runs before the load handler has returned: the time its steps take (the earlier
  // product's clean-up may be slow) is no part of the first work period, nor a rest before it.
  TickSource::Change no_ticks_while_loading(core_.tmrNap());
  ui::Form& form = main_.form();
  SkipOnFailure([&] { form.Hide(); });
  SkipOnFailure([&] { form.HideFromTaskList(); });
  SkipOnFailure([&] {
    const ScreenMetrics screen = windows_.PrimaryScreen();
    form.Move(0, 0, ui::PixelsToTwips(screen.width_pixels, screen.dpi),
              ui::PixelsToTwips(screen.height_pixels, screen.dpi));
  });
  SkipOnFailure([&] { main_.LayOutRestScreen(); });
  SkipOnFailure([&] { core_.AppEnter(); });
  SkipOnFailure([&] { panel_.InitPanel(); });
  // The panel is closed on the hidden form, which gives its window the closed panel's opacity
  // before the first rest. Opening it here as well would map the window for a moment, and a
  // window manager that tiles (sway through XWayland) keeps such a window mapped as a tile
  // that takes the focus.
  SkipOnFailure([&] { panel_.ShowPanel(false); });
  SkipOnFailure([&] { core_.EaseHide(-1, KeepLengths::kYes); });
  if (presence_ != nullptr) {
    SkipOnFailure([&] { core_.WatchPresence(presence_); });
  }
}

void Application::OpenPanelByShortcut() {
  if (!core_.ShowPanel) {
    return;
  }
  if (!main_.Shown()) {
    // Placed in the corner of the primary monitor as it is now.
    SkipOnFailure([&] { main_.FitToPrimaryScreen(); });
  }
  core_.ShowPanel(true);
  // Asked for from the keyboard, the panel takes the keyboard, so that Esc closes it.
  if (panel_.cfPanel.Visible()) {
    main_.form().Activate();
  }
}

fmDlgExt& Application::PictureChooser() {
  if (!chooser_) {
    chooser_ = std::make_unique<fmDlgExt>(*chooser_ports_);
  }
  return *chooser_;
}

void Application::Unload() {
  if (unloaded_) {
    return;
  }
  unloaded_ = true;
  // The query-unload handler never cancels.
  SkipOnFailure([&] { core_.AppLeave(); });
  main_.CleanedUp = true;
  // The other forms go first: the picture chooser closes its player.
  SkipOnFailure([&] { chooser_.reset(); });
  SkipOnFailure([&] { core_.tmrNap().SetEnabled(false); });
  SkipOnFailure([&] { main_.form().Hide(); });
  if (quit_) {
    quit_();
  }
}

void Application::Terminate() {
  if (presence_ != nullptr) {
    SkipOnFailure([&] { core_.WatchPresence(nullptr); });
  }
  if (!main_.CleanedUp) {
    main_.CleanedUp = true;
    SkipOnFailure([&] { core_.AppLeave(); });
  }
}

}  // namespace kt
