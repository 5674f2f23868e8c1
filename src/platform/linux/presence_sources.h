/*
 * Passes each presence call on to a list of sources, in list order, keeping no other state.
 */
#pragma once

#include <initializer_list>
#include <vector>

#include "platform/presence_api.h"

namespace kt::gtk {

// The presence sources a session offers, watched as one: each reports its own reasons.
class PresenceSources : public PresenceApi {
 public:
  PresenceSources(std::initializer_list<PresenceApi*> sources) : sources_(sources) {}

  // Every source gets the same listener; nothing here merges or filters what they report.
  void Watch(PresenceListener* listener) override {
    for (PresenceApi* source : sources_) {
      if (source != nullptr) {
        source->Watch(listener);
      }
    }
  }
  void SetIdleWanted(bool wanted) override {
    for (PresenceApi* source : sources_) {
      if (source != nullptr) {
        source->SetIdleWanted(wanted);
      }
    }
  }
  void LookNow() override {
    for (PresenceApi* source : sources_) {
      if (source != nullptr) {
        source->LookNow();
      }
    }
  }

 private:
  // Not owned, so the sources must outlive this object. Null entries are allowed and skipped.
  std::vector<PresenceApi*> sources_;
};

}  // namespace kt::gtk
