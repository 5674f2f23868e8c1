#pragma once

#include <cstdint>

#include "platform/linux/wayland/wayland_connection.h"
#include "platform/presence_api.h"

struct ext_idle_notification_v1;
struct org_kde_kwin_idle_timeout;

namespace kt::gtk {

// Idleness from the Wayland compositor: one notification object with the threshold as its
// timeout, which the compositor marks idle when the seat has had no input for that long and
// resumed at the next input, each as an event, so watching costs no wake-up while nothing
// happens.
// Implements: the idle reason of the presence port on compositors that offer
// ext_idle_notifier_v1 (its notification that honours idle inhibitors, so a video player that
// holds the screen awake counts as presence) or, failing that, org_kde_kwin_idle (sway 1.7,
// KDE; sway honours inhibitors there too). Cannot: tell how long the seat was idle before the
// watch began (the compositor counts the timeout from the notification's creation), so at
// start-up idleness is noticed a threshold later.
class WaylandIdleWatch : public PresenceApi {
 public:
  // Whether `connection`'s compositor offers either notice.
  static bool Offered(const WaylandConnection& connection);

  explicit WaylandIdleWatch(WaylandConnection& connection,
                            std::int64_t threshold_ms = PresenceApi::kIdleThresholdMs);
  WaylandIdleWatch(const WaylandIdleWatch&) = delete;
  WaylandIdleWatch& operator=(const WaylandIdleWatch&) = delete;
  ~WaylandIdleWatch() override;

  // PresenceApi:
  void Watch(PresenceListener* listener) override;

  // For the listeners: the notification's two events.
  void OnIdled();
  void OnResumed();

 private:
  void Release();

  WaylandConnection& connection_;
  std::int64_t threshold_ms_;
  PresenceListener* listener_ = nullptr;
  ext_idle_notification_v1* notification_ = nullptr;
  org_kde_kwin_idle_timeout* kde_timeout_ = nullptr;
};

}  // namespace kt::gtk
