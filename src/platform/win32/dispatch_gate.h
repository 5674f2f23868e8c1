#pragma once

#include <deque>
#include <exception>
#include <functional>

namespace kt::win32 {

// Keeps the promise that the program's handlers run one at a time, never inside another.
// A modal loop (a message box, a common dialog) inside a handler still dispatches timer
// messages; their callbacks wait here until the outermost handler has returned.
//
// A failure that escapes a handler must not unwind through the system's frames: the gate
// keeps the first one and asks the message loop to end, and the program's entry rethrows it.
class DispatchGate {
 public:
  DispatchGate() = default;
  DispatchGate(const DispatchGate&) = delete;
  DispatchGate& operator=(const DispatchGate&) = delete;

  // True while a handler runs.
  bool Busy() const { return depth_ > 0; }

  // Runs `handler` as one event, then whatever waited for it.
  void Run(const std::function<void()>& handler);
  // Runs `handler` now when no handler runs, otherwise once the running one has returned.
  void RunWhenIdle(std::function<void()> handler);

  // The failure that escaped a handler, if one did; null otherwise.
  std::exception_ptr TakeEscapedFailure();

  // While a handler waits in a common dialog's modal loop: that loop is the program's message
  // loop for as long as it runs, so what waited and what comes runs in it, as in the main
  // loop, and the cycle goes on (a rest can start and close the dialog). The handler that
  // opened the dialog is busy again once the scope ends.
  class ModalLoop {
   public:
    explicit ModalLoop(DispatchGate& gate);
    ModalLoop(const ModalLoop&) = delete;
    ModalLoop& operator=(const ModalLoop&) = delete;
    ~ModalLoop();

   private:
    DispatchGate& gate_;
    int depth_;
    bool draining_;
  };

 private:
  void Drain();

  int depth_ = 0;
  bool draining_ = false;
  std::deque<std::function<void()>> waiting_;
  std::exception_ptr escaped_;
};

}  // namespace kt::win32
