#pragma once

#include <string>
#include <vector>

#include "platform/keyboard_hook_api.h"

namespace kt::fakes {

// The system's keyboard as a test drives it: records installation and removal, and sends key
// events to the installed handler the way an adapter does, the panel's opening included.
class RecordingKeyboardHookApi : public KeyboardHookApi {
 public:
  bool InstallHook(KeyEventHandler& handler) override {
    calls_.push_back("install");
    handler_ = refuse_ ? nullptr : &handler;
    return !refuse_;
  }
  void RemoveHook() override {
    calls_.push_back("remove");
    handler_ = nullptr;
  }

  // A key event of the desktop; whether it was swallowed. Without an installed hook every
  // key passes. A decision to open the panel is carried out once the event was answered.
  bool Key(std::uint32_t vk, std::uint32_t flags) {
    if (handler_ == nullptr) {
      return false;
    }
    KeyEventRecord record;
    record.vk_code = vk;
    record.flags = flags;
    const KeyDecision decision = handler_->OnKeyEvent(record);
    if (decision.open_panel) {
      handler_->OnPanelShortcut();
    }
    return decision.swallow;
  }

  void set_refuse(bool refuse) { refuse_ = refuse; }
  bool installed() const { return handler_ != nullptr; }
  const std::vector<std::string>& calls() const { return calls_; }

 private:
  KeyEventHandler* handler_ = nullptr;
  bool refuse_ = false;
  std::vector<std::string> calls_;
};

}  // namespace kt::fakes
