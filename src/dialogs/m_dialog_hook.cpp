/*
 * Carries messages from the plain hook functions to a GCommonDialog object. All six procedures
 * share Route, which looks up the slot and calls DialogHook.
 */
#include "dialogs/m_dialog_hook.h"

#include <exception>

#include "dialogs/g_common_dialog.h"

namespace kt::mDialogHook {

namespace {

// The one module-wide slot: the hook procedures receive no pointer of ours.
GCommonDialog* g_hook_owner = nullptr;

// Reads the slot anew for each message, so one that arrives after ClearHookOwner is answered with
// 0.
std::intptr_t Route(const HookMessage& message) {
  GCommonDialog* owner = GetHookOwner();
  if (owner == nullptr) {
    return 0;
  }
  try {
    return owner->DialogHook(message);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

// Replaces any earlier owner without keeping it; nested use has to save GetHookOwner first and
// restore it.
void SetHookOwner(GCommonDialog* owner) {
  g_hook_owner = owner;
}

GCommonDialog* GetHookOwner() {
  return g_hook_owner;
}

void ClearHookOwner() {
  g_hook_owner = nullptr;
}

std::intptr_t FileDialogHookProc(const HookMessage& message) {
  return Route(message);
}

std::intptr_t ColorHookProc(const HookMessage& message) {
  return Route(message);
}

std::intptr_t FontHookProc(const HookMessage& message) {
  return Route(message);
}

std::intptr_t PrintHookProc(const HookMessage& message) {
  return Route(message);
}

std::intptr_t PrintSetupHookProc(const HookMessage& message) {
  return Route(message);
}

std::intptr_t PageSetupHookProc(const HookMessage& message) {
  return Route(message);
}

}  // namespace kt::mDialogHook
