/*
 * Counts nested handlers and queues those that must wait, emptying the queue in order once the
 * outermost Run ends.
 */
#include "platform/win32/dispatch_gate.h"

#include "platform/win32/windows_headers.h"

#include <utility>

namespace kt::win32 {

void DispatchGate::Run(const std::function<void()>& handler) {
  ++depth_;
  try {
    handler();
  } catch (...) {
    if (!escaped_) {
      escaped_ = std::current_exception();
      PostQuitMessage(1);
    }
  }
  --depth_;
  if (depth_ == 0 && !draining_) {
    Drain();
  }
}

void DispatchGate::RunWhenIdle(std::function<void()> handler) {
  if (Busy()) {
    waiting_.push_back(std::move(handler));
    return;
  }
  Run(handler);
}

std::exception_ptr DispatchGate::TakeEscapedFailure() {
  return std::exchange(escaped_, nullptr);
}

// Zeroing both makes the gate look idle, so handlers run inside the dialog's loop and Run may
// drain the queue.
DispatchGate::ModalLoop::ModalLoop(DispatchGate& gate)
    : gate_(gate),
      depth_(std::exchange(gate.depth_, 0)),
      draining_(std::exchange(gate.draining_, false)) {}

DispatchGate::ModalLoop::~ModalLoop() {
  gate_.depth_ = depth_;
  gate_.draining_ = draining_;
}

void DispatchGate::Drain() {
  // With the flag set, the Run calls below do not start a nested Drain.
  draining_ = true;
  while (!waiting_.empty()) {
    std::function<void()> next = std::move(waiting_.front());
    waiting_.pop_front();
    Run(next);
  }
  draining_ = false;
}

}  // namespace kt::win32
