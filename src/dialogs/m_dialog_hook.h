#pragma once

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt {

class GCommonDialog;

// mDialogHook: a system dialog calls its hook procedure through a plain function address,
// so one slot remembers which GCommonDialog is showing a hooked dialog. The slot holds no
// ownership; the dialog call that fills it keeps the object alive and empties it again.
namespace mDialogHook {

void SetHookOwner(GCommonDialog* owner);
GCommonDialog* GetHookOwner();
void ClearHookOwner();

// The six hook procedures, alike in behaviour: each hands the message to the owner's
// DialogHook, or returns 0 without an owner. An error thrown by an event handler ends the
// hook call with 0; it never reaches the system's dialog code.
std::intptr_t FileDialogHookProc(const HookMessage& message);
std::intptr_t ColorHookProc(const HookMessage& message);
std::intptr_t FontHookProc(const HookMessage& message);
std::intptr_t PrintHookProc(const HookMessage& message);
std::intptr_t PrintSetupHookProc(const HookMessage& message);
std::intptr_t PageSetupHookProc(const HookMessage& message);

}  // namespace mDialogHook
}  // namespace kt
