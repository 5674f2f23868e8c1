#pragma once

#include <cstdint>

#include "platform/dialog_api.h"

namespace kt {

class DialogEventSink;
class DialogWindowApi;

// mDialogHook: turns the messages of a hooked dialog into the calls of an event sink. The hook
// procedure a request carries holds the HookOwner it reports to, so no slot outside the dialog
// objects remembers who is showing a dialog. An owner has a sink only while one of its hooked
// dialog calls runs: a message outside such a call reaches nobody.
namespace mDialogHook {

// Sorts one hooked dialog message and calls `sink`; the result goes back to the dialog.
std::intptr_t DialogHook(const HookMessage& message,
                         DialogEventSink& sink,
                         DialogWindowApi& windows);

class HookOwner {
 public:
  explicit HookOwner(DialogWindowApi& windows) : windows_(windows) {}
  HookOwner(const HookOwner&) = delete;
  HookOwner& operator=(const HookOwner&) = delete;

  // The hook procedure of a request: it hands each message to the sink of the call that is
  // running, or returns 0 without one. An error thrown by an event handler ends the hook call
  // with 0; it never reaches the system's dialog code.
  HookProcedure Procedure();

  // Gives the owner `sink` for one hooked dialog call and takes it back when the call
  // returns, however it returns. An unhooked call changes nothing.
  class Call {
   public:
    Call(HookOwner& owner, bool hook, DialogEventSink* sink);
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;
    ~Call();

   private:
    HookOwner& owner_;
    bool active_ = false;
  };

 private:
  std::intptr_t Route(const HookMessage& message);

  DialogWindowApi& windows_;
  DialogEventSink* sink_ = nullptr;
};

}  // namespace mDialogHook
}  // namespace kt
