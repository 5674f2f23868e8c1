#pragma once

#include <cstdint>
#include <vector>

#include "platform/presence_api.h"

namespace kt::gtk {

// The watches the program holds on mutter's idle monitor, and what each firing means for the
// presence listener. Mutter gives every watch an id (from 1) and tells every client of every
// firing with the same signal, so only the program's own ids count. The idle watch stays and
// fires each time the idle time passes the threshold; a user-active watch fires once, at the
// next input, and is gone.
class IdleMonitorWatches {
 public:
  // What the adapter asks mutter next.
  enum class Next {
    kNothing,
    kAddUserActiveWatch,  // then reads the idle time once the watch is added
  };

  explicit IdleMonitorWatches(std::int64_t threshold_ms = PresenceApi::kIdleThresholdMs)
      : threshold_ms_(threshold_ms) {}

  // Null: reports stop, and the watches held are forgotten (see Forget).
  void set_listener(PresenceListener* listener) { listener_ = listener; }

  // Mutter's answers to AddIdleWatch and AddUserActiveWatch.
  void IdleWatchAdded(std::uint32_t id) { idle_id_ = id; }
  void UserActiveWatchAdded(std::uint32_t id);
  // WatchFired(id), whoever's watch it was.
  Next Fired(std::uint32_t id);
  // GetIdletime's answer once the user-active watch is added: input that came between the
  // idle watch's firing and that moment would otherwise wait for the next input.
  void IdleTimeRead(std::int64_t idle_ms);

  // The ids still held, to remove; after this nothing is held and the person counts as here.
  std::vector<std::uint32_t> Forget();

 private:
  void Back();

  std::int64_t threshold_ms_;
  PresenceListener* listener_ = nullptr;
  std::uint32_t idle_id_ = 0;  // 0: none (mutter's ids start at 1)
  std::uint32_t user_active_id_ = 0;
  bool user_active_asked_ = false;  // AddUserActiveWatch sent, its id not yet known
  bool away_ = false;
};

}  // namespace kt::gtk
