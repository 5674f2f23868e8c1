#include "dialogs/common_dialog_call.h"

namespace kt {

namespace {

constexpr WindowHandle kNoOwner = -1;

}  // namespace

CommonDialogCall::CommonDialogCall(DialogApi& dialogs, DialogWindowApi& windows)
    : dialogs_(dialogs), hook_(windows) {}

void CommonDialogCall::ResetOutcome() {
  api_return_ = 0;
  extended_error_ = 0;
}

bool CommonDialogCall::Accepted(const DialogOutcome& outcome) {
  api_return_ = outcome.api_return;
  if (outcome.api_return == 1) {
    return true;
  }
  // The system reports a failure as a zero return with an extended error code; a zero
  // return without one is a cancel.
  if (outcome.api_return != 0 || outcome.extended_error != 0) {
    extended_error_ = outcome.extended_error;
  }
  return false;
}

WindowHandle OwnerOrNone(WindowHandle owner) {
  return owner == kNoOwner ? 0 : owner;
}

}  // namespace kt
