#include "dialogs/m_dialog_hook.h"

#include <exception>

#include "dialogs/dialog_event_sink.h"
#include "platform/dialog_window_api.h"

namespace kt::mDialogHook {

std::intptr_t DialogHook(const HookMessage& message,
                         DialogEventSink& sink,
                         DialogWindowApi& windows) {
  const WindowHandle hDlg = message.dialog;
  switch (message.message) {
    case kWmDestroy:
      sink.DialogClose();
      return 0;
    case kWmInitDialog:
      return sink.InitDialog(hDlg);
    case kWmCommand: {
      std::uintptr_t wparam = message.wparam;
      std::intptr_t lparam = message.lparam;
      sink.WMCommand(hDlg, wparam, lparam);
      return 0;
    }
    case kWmNotify:
      break;
    default:
      return 0;
  }
  switch (message.notify.code) {
    case kCdnSelChange:
      return sink.FileChange(hDlg);
    case kCdnFolderChange:
      return sink.FolderChange(hDlg);
    case kCdnTypeChange:
      return sink.TypeChange(hDlg);
    case kCdnFileOk: {
      const bool refused = !sink.ConfirmOK();
      windows.SetMessageResult(hDlg, refused ? 1 : 0);
      return refused ? 1 : 0;
    }
    case kCdnInitDone:
      sink.InitDone(hDlg);
      return 0;
    default:
      return 0;
  }
}

HookProcedure HookOwner::Procedure() {
  return [this](const HookMessage& message) { return Route(message); };
}

std::intptr_t HookOwner::Route(const HookMessage& message) {
  if (sink_ == nullptr) {
    return 0;
  }
  try {
    return DialogHook(message, *sink_, windows_);
  } catch (const std::exception&) {
    return 0;
  }
}

HookOwner::Call::Call(HookOwner& owner, bool hook, DialogEventSink* sink) : owner_(owner) {
  if (hook) {
    owner.sink_ = sink;
    active_ = true;
  }
}

HookOwner::Call::~Call() {
  if (active_) {
    owner_.sink_ = nullptr;
  }
}

}  // namespace kt::mDialogHook
