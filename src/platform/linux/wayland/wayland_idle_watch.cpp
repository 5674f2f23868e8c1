#include "platform/linux/wayland/wayland_idle_watch.h"

#include "ext-idle-notify-v1-client-protocol.h"
#include "kde-idle-client-protocol.h"

namespace kt::gtk {

namespace {

WaylandIdleWatch* Self(void* data) {
  return static_cast<WaylandIdleWatch*>(data);
}

const ext_idle_notification_v1_listener kNotificationListener = {
    [](void* data, ext_idle_notification_v1*) { Self(data)->OnIdled(); },
    [](void* data, ext_idle_notification_v1*) { Self(data)->OnResumed(); },
};

const org_kde_kwin_idle_timeout_listener kKdeTimeoutListener = {
    [](void* data, org_kde_kwin_idle_timeout*) { Self(data)->OnIdled(); },
    [](void* data, org_kde_kwin_idle_timeout*) { Self(data)->OnResumed(); },
};

}  // namespace

bool WaylandIdleWatch::Offered(const WaylandConnection& connection) {
  return connection.seat() != nullptr &&
         (connection.idle_notifier() != nullptr || connection.kde_idle() != nullptr);
}

WaylandIdleWatch::WaylandIdleWatch(WaylandConnection& connection, std::int64_t threshold_ms)
    : connection_(connection), threshold_ms_(threshold_ms) {}

WaylandIdleWatch::~WaylandIdleWatch() {
  Release();
}

void WaylandIdleWatch::Watch(PresenceListener* listener) {
  Release();
  listener_ = listener;
  if (listener_ == nullptr || !Offered(connection_)) {
    return;
  }
  const auto timeout = static_cast<std::uint32_t>(threshold_ms_);
  if (connection_.idle_notifier() != nullptr) {
    notification_ = ext_idle_notifier_v1_get_idle_notification(connection_.idle_notifier(), timeout,
                                                               connection_.seat());
    ext_idle_notification_v1_add_listener(notification_, &kNotificationListener, this);
  } else {
    kde_timeout_ =
        org_kde_kwin_idle_get_idle_timeout(connection_.kde_idle(), connection_.seat(), timeout);
    org_kde_kwin_idle_timeout_add_listener(kde_timeout_, &kKdeTimeoutListener, this);
  }
  // The request leaves before the main loop sleeps, when the connection is flushed.
}

void WaylandIdleWatch::Release() {
  if (notification_ == nullptr && kde_timeout_ == nullptr) {
    return;
  }
  if (notification_ != nullptr) {
    ext_idle_notification_v1_destroy(notification_);
    notification_ = nullptr;
  }
  if (kde_timeout_ != nullptr) {
    org_kde_kwin_idle_timeout_release(kde_timeout_);
    kde_timeout_ = nullptr;
  }
  if (connection_.alive()) {
    wl_display_flush(connection_.display());
  }
}

void WaylandIdleWatch::OnIdled() {
  if (listener_ != nullptr) {
    // The compositor says so once the seat has been idle for the timeout: it began that long ago.
    listener_->OnAway(AwayReason::kIdle, threshold_ms_);
  }
}

void WaylandIdleWatch::OnResumed() {
  if (listener_ != nullptr) {
    listener_->OnBack(AwayReason::kIdle);
  }
}

}  // namespace kt::gtk
