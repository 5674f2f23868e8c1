#pragma once

#include <cstdint>

#include "dialogs/m_dialog_hook.h"
#include "platform/dialog_api.h"

namespace kt {

class DialogEventSink;
class DialogWindowApi;

// What the common dialog functions of one GCommonDialog share: the system's dialogs, the
// outcome of the last call (APIReturn and ExtendedError) and the hook that a hooked call's
// messages go through on their way to its event sink.
class CommonDialogCall {
 public:
  CommonDialogCall(DialogApi& dialogs, DialogWindowApi& windows);
  CommonDialogCall(const CommonDialogCall&) = delete;
  CommonDialogCall& operator=(const CommonDialogCall&) = delete;

  DialogApi& dialogs() { return dialogs_; }

  std::int32_t APIReturn() const { return api_return_; }
  std::uint32_t ExtendedError() const { return extended_error_; }
  // Every call starts with no outcome.
  void ResetOutcome();
  // Applies the outcome rule to what a dialog gave back; true when the user accepted.
  bool Accepted(const DialogOutcome& outcome);

  // The hook procedure for a request of a hooked call.
  HookProcedure Hook() { return hook_.Procedure(); }
  // Shows a dialog with `show`; while it runs, a hooked call's messages reach `sink`.
  template <typename Show>
  DialogOutcome Run(bool hook, DialogEventSink* sink, Show&& show) {
    const mDialogHook::HookOwner::Call call(hook_, hook, sink);
    return show(dialogs_);
  }

 private:
  DialogApi& dialogs_;
  mDialogHook::HookOwner hook_;
  std::int32_t api_return_ = 0;
  std::uint32_t extended_error_ = 0;
};

// The owner a caller passes as -1 is no owner at all.
WindowHandle OwnerOrNone(WindowHandle owner);

}  // namespace kt
