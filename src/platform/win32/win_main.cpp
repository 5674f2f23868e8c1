// The Windows program's entry: wires the adapters to the core and runs the message loop,
// which delivers every timer, hook call and window message on the one user-interface thread.

#include "platform/win32/windows_headers.h"

#include <cstdio>
#include <exception>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "app/application.h"
#include "app/store_failure_notice.h"
#include "assets/builtin_pictures.h"
#include "core/command_line.h"
#include "core/cycle_status.h"
#include "core/error.h"
#include "core/product.h"
#include "core/registry_product_settings.h"
#include "platform/win32/child_frame_window.h"
#include "platform/win32/command_line_output.h"
#include "platform/win32/dispatch_gate.h"
#include "platform/win32/display_scale.h"
#include "platform/win32/dpi_functions.h"
#include "platform/win32/gdi_fonts.h"
#include "platform/win32/gdi_text_measurer.h"
#include "platform/win32/gdiplus_image_api.h"
#include "platform/win32/gdiplus_session.h"
#include "platform/win32/global_memory.h"
#include "platform/win32/mci_media_api.h"
#include "platform/win32/running_copy_window.h"
#include "platform/win32/single_instance_mutex.h"
#include "platform/win32/ui_language.h"
#include "platform/win32/utf16_text.h"
#include "platform/win32/win32_dialogs.h"
#include "platform/win32/win32_keyboard_hook.h"
#include "platform/win32/win32_presence_watch.h"
#include "platform/win32/win32_session_api.h"
#include "platform/win32/win32_timer_api.h"
#include "platform/win32/win32_window_system.h"
#include "platform/win32/win_registry.h"
#include "platform/win32/wmi_processes.h"
#include "settings/mdl_registry.h"

namespace {

// The icon group in the resource script.
constexpr int kAppIconResource = 1;

// The built-in picture's PNG as the catalogue `language` ("en", "" for the source texts) shows
// it.
std::span<const std::uint8_t> BuiltinPng(std::string_view name, std::string_view language) {
  const kt::assets::BuiltinPicture* picture = kt::assets::FindBuiltinPicture(name, language);
  return picture != nullptr ? picture->png : std::span<const std::uint8_t>();
}

// A failure that no handler caught ends the program, as it would in any program without a
// handler of its own; the user learns why.
void ReportUncaught(const std::exception_ptr& failure) {
  std::string text;
  try {
    std::rethrow_exception(failure);
  } catch (const kt::Error& error) {
    text = "Run-time error " + std::to_string(error.number()) + ": " + error.description();
  } catch (const std::exception& error) {
    text = std::string("Run-time error: ") + error.what();
  } catch (...) {
    text = "Run-time error";
  }
  MessageBoxW(nullptr, kt::win32::Widen(text).c_str(), kt::win32::Widen(kt::kProgramTitle).c_str(),
              MB_OK | MB_ICONERROR | MB_TOPMOST);
}

// The folder of the program's executable, without a final backslash but for a drive's root.
std::string ProgramFolder() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) {
      return "";
    }
    if (length < path.size()) {
      path.resize(length);
      break;
    }
    path.resize(path.size() * 2);
  }
  std::size_t last = path.rfind(L'\\');
  if (last == std::wstring::npos) {
    return "";
  }
  if (last == 2 && path[1] == L':') {
    ++last;
  }
  return kt::win32::Narrow(path.substr(0, last));
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance,
                    HINSTANCE /*previous*/,
                    PWSTR /*command_line*/,
                    int /*show*/) {
  // The texts in the user's interface language, before the command line's help is made.
  const kt::Catalogue chosen = kt::ChooseCatalogue(kt::win32::UserLanguages());
  const std::unique_ptr<kt::MoCatalogue> catalogue = kt::win32::LoadCatalogue(chosen);
  kt::InstallTextCatalogue(catalogue.get());
  // The pictures with words in them are drawn in the catalogue's language too.
  const std::string_view picture_language =
      catalogue != nullptr ? kt::CatalogueName(chosen) : std::string_view();

  const kt::CommandLineReply command_line =
      kt::ReadCommandLine(kt::win32::ProgramArguments(), "KorvelTavio.exe");
  if (command_line.status) {
    // The running copy's status, asked through its message window; this process changes
    // nothing.
    const std::optional<kt::CycleStatus> status = kt::win32::AskRunningCopyForStatus();
    if (!status) {
      kt::win32::PrintForCaller(STD_ERROR_HANDLE, "KorvelTavio: no running copy answered\n");
      return 1;
    }
    kt::win32::PrintForCaller(STD_OUTPUT_HANDLE, *command_line.status == kt::StatusFormat::kJson
                                                     ? kt::StatusJson(*status)
                                                     : kt::StatusLine(*status));
    return 0;
  }
  if (!command_line.run) {
    kt::win32::PrintForCaller(STD_OUTPUT_HANDLE, command_line.standard_out);
    kt::win32::PrintForCaller(STD_ERROR_HANDLE, command_line.standard_error);
    return command_line.exit_status;
  }
  kt::win32::SingleInstanceMutex instance_mutex;
  const kt::win32::MutexOutcome lock = instance_mutex.TryAcquire();
  if (lock == kt::win32::MutexOutcome::kHeldElsewhere) {
    // A copy is running already: it opens its panel, as the shortcut would, and this one
    // ends at once and silently, changing nothing stored.
    kt::win32::AskRunningCopyToOpenPanel();
    return 0;
  }
  if (lock == kt::win32::MutexOutcome::kUnavailable) {
    // A reminder that might run twice is better than none. Said where a caller that
    // redirected standard error sees it; no message box holds the start-up.
    std::fprintf(stderr,
                 "KorvelTavio: cannot make the single-instance mutex (error %lu); running "
                 "without it\n",
                 static_cast<unsigned long>(instance_mutex.error()));
  }
  kt::win32::MakeProcessDpiAware();

  kt::win32::GdiplusSession gdiplus;
  kt::win32::DispatchGate gate;
  const kt::win32::DisplayScale scale(kt::win32::PrimaryMonitorDpi());
  kt::win32::GdiFonts fonts(scale,
                            kt::WritingOf(catalogue != nullptr ? chosen : kt::Catalogue::kSource));
  kt::win32::GdiTextMeasurer measurer(fonts);
  kt::win32::GdiplusImageApi images(
      [picture_language](std::string_view name) { return BuiltinPng(name, picture_language); },
      scale);
  kt::win32::Win32WindowSystem windows(instance, kAppIconResource, images, fonts, gate);
  windows.KeepPicturesOnlyWhileShown(images);
  kt::win32::Win32TimerApi timers(instance, gate);
  kt::win32::Win32SessionApi session;
  kt::win32::Win32KeyboardHook keyboard(instance, gate);
  const auto standard_error = [](std::string_view line) {
    std::fprintf(stderr, "KorvelTavio: %.*s\n", static_cast<int>(line.size()), line.data());
  };
  kt::StoreFailureNotice store_failures(windows, standard_error);
  kt::win32::WinRegistry registry;
  registry.set_failure_listener(&store_failures);
  kt::mdlRegistry store(registry);
  kt::RegistryProductSettings settings(store);
  kt::win32::WmiProcesses processes;
  // The picture chooser's: the common dialogs with their hook, the media control interface.
  kt::win32::Win32Dialogs dialogs(&gate);
  kt::win32::GlobalMemory memory;
  kt::win32::MciMediaApi media;
  kt::win32::ChildFrameWindowApi frames(instance, fonts);
  kt::win32::GdiplusPictureSizes picture_sizes;
  // Time away: the last input, the session's lock, the machine's sleep.
  kt::win32::Win32PresenceWatch presence(instance, gate, timers, standard_error);

  int status = 0;
  std::exception_ptr failure;
  {
    kt::ApplicationPorts ports{windows,  measurer,  images, timers,    session,
                               settings, &keyboard, &store, &processes};
    ports.picture_chooser.emplace(kt::PictureChooserPorts{
        windows, measurer, images, picture_sizes, dialogs, dialogs, memory, media, frames, '\\'});
    ports.program_folder = ProgramFolder();
    ports.presence = &presence;
    ports.standard_error = standard_error;
    kt::Application app(ports, [] { PostQuitMessage(0); });
    kt::win32::PanelRequestWindow panel_requests(
        instance, gate, [&app] { app.OpenPanelByShortcut(); },
        [&app] { return app.core().CurrentStatus(); });
    app.core().ReportProblem = [](std::string_view line) {
      kt::win32::PrintForCaller(STD_ERROR_HANDLE, "KorvelTavio: " + std::string(line));
    };
    gate.Run([&app] { app.Load(); });
    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    status = static_cast<int>(message.wParam);
    failure = gate.TakeEscapedFailure();
  }
  if (failure) {
    ReportUncaught(failure);
    return 1;
  }
  return status;
}
