#pragma once

// The one object graph of a running program: the main form, the core and its cycle timer,
// built over the adapters that the platform's entry point hands in.
//
// How a platform's main() / wWinMain wires it:
//
//   1. Take the single-instance lock; if another copy holds it, return at once (this is the
//      load handler's first step, and it belongs to the entry point).
//   2. Make the adapters: a WindowSystem, a TextMeasurer, an ImageApi, a TimerApi, a
//      SessionApi and a KeyboardHookApi of the platform, and the settings over the platform's
//      RegistryApi:
//        kt::mdlRegistry store(registry_api);
//        kt::RegistryProductSettings settings(store);
//   3. kt::Application app({windows, measurer, images, timers, session, settings,
//                           &keyboard_hook_api, &store, &processes},
//                          [&] { /* quit the main loop */ });
//      app.Load();
//   4. Run the main loop until the quit callback stops it. A close request from the system
//      (log-off, the window manager) reaches the main form, which unloads the application,
//      which calls the quit callback.
//   5. Return; destroying `app` runs the terminate handler (AppLeave, unless the unload
//      handler ran it already), then the adapters go in reverse order of making.
//
// Every adapter must outlive `app`. Everything runs on the one user-interface thread.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/mdl_hook.h"
#include "core/mdl_sovane.h"
#include "dialogs/fm_dlg_ext.h"
#include "ui/panel/settings_panel.h"
#include "ui/rest_screen/fm_main.h"
#include "ui/rest_screen/wake_controls.h"

namespace kt {

class ImageApi;
class KeyboardHookApi;
class PresenceApi;
class ProcessApi;
class mdlRegistry;
class ProductSettings;
class SessionApi;
class TextMeasurer;
class TimerApi;
class WindowSystem;

struct ApplicationPorts {
  WindowSystem& windows;
  TextMeasurer& measurer;
  ImageApi& images;
  TimerApi& timers;
  SessionApi& session;
  ProductSettings& settings;
  KeyboardHookApi* keyboard_hook = nullptr;  // none: no shortcut and no hold on the keyboard
  // The settings store and the process list, for the panel's autostart registration at start
  // and for quitting; those steps are left out without them.
  const mdlRegistry* registry = nullptr;
  ProcessApi* processes = nullptr;
  // The session's presence sources; without them time away counts as today, as work.
  PresenceApi* presence = nullptr;
  // The picture chooser's adapters and the program's folder; without them the panel's add
  // button does nothing.
  std::optional<PictureChooserPorts> picture_chooser = std::nullopt;
  std::string program_folder = {};
  // Writes a line (without its line break) where the program's standard error goes.
  std::function<void(std::string_view)> standard_error = nullptr;
};

class Application {
 public:
  Application(const ApplicationPorts& ports, std::function<void()> quit);
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;
  // The main form's terminate handler.
  ~Application();

  // The main form's load handler, after the single-instance check: every step that fails is
  // skipped and the next one runs; the program comes up hidden in its first work period.
  void Load();
  // Closes the main form: its query-unload and unload handlers, then the quit callback.
  void Unload();

  // The keyboard hook's Alt and "+", and a second start of the program, which acts as the
  // shortcut: during work the panel opens and takes the keyboard; during a rest nothing
  // changes.
  void OpenPanelByShortcut();

  ui::fmMain& main_form() { return main_; }
  mdlSovane& core() { return core_; }
  ui::SettingsPanel& panel() { return panel_; }

 private:
  void Terminate();
  // The picture chooser's form, loaded on first use and kept until the program ends.
  fmDlgExt& PictureChooser();

  WindowSystem& windows_;
  PresenceApi* presence_;
  std::function<void()> quit_;
  std::optional<PictureChooserPorts> chooser_ports_;
  std::unique_ptr<fmDlgExt> chooser_;
  ui::fmMain main_;
  std::unique_ptr<mdlHook> hook_;  // declared before the core, which keeps a pointer to it
  mdlSovane core_;
  ui::WakeControls wake_controls_;
  ui::SettingsPanel panel_;
  bool unloaded_ = false;
};

}  // namespace kt
