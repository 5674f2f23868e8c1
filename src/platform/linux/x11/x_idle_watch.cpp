#include "platform/linux/x11/x_idle_watch.h"

#include <cstdio>
#include <cstring>

namespace kt::gtk {

namespace {

std::int64_t Milliseconds(const XSyncValue& value) {
  return (static_cast<std::int64_t>(XSyncValueHigh32(value)) << 32) |
         static_cast<std::int64_t>(XSyncValueLow32(value));
}

XSyncValue SyncValue(std::int64_t ms) {
  XSyncValue value;
  XSyncIntsToValue(&value, static_cast<unsigned int>(ms & 0xFFFFFFFF), static_cast<int>(ms >> 32));
  return value;
}

// The server's IDLETIME counter, or None.
XSyncCounter IdleCounter(Display* display) {
  int count = 0;
  XSyncSystemCounter* counters = XSyncListSystemCounters(display, &count);
  XSyncCounter idle = None;
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(counters[i].name, "IDLETIME") == 0) {
      idle = counters[i].counter;
    }
  }
  if (counters != nullptr) {
    XSyncFreeSystemCounterList(counters);
  }
  return idle;
}

XSyncAlarm CreateAlarm(Display* display,
                       XSyncCounter counter,
                       XSyncTestType test,
                       std::int64_t threshold_ms) {
  XSyncAlarmAttributes attributes{};
  attributes.trigger.counter = counter;
  attributes.trigger.value_type = XSyncAbsolute;
  attributes.trigger.test_type = test;
  attributes.trigger.wait_value = SyncValue(threshold_ms);
  // A transition alarm with no delta stays armed: it fires on every crossing.
  attributes.delta = SyncValue(0);
  attributes.events = True;
  return XSyncCreateAlarm(display,
                          XSyncCACounter | XSyncCAValueType | XSyncCATestType | XSyncCAValue |
                              XSyncCADelta | XSyncCAEvents,
                          &attributes);
}

}  // namespace

bool XIdleWatch::Offered(XConnection& connection) {
  Display* display = connection.display();
  int event_base = 0;
  int error_base = 0;
  int major = 0;
  int minor = 0;
  return XSyncQueryExtension(display, &event_base, &error_base) &&
         XSyncInitialize(display, &major, &minor) && IdleCounter(display) != None;
}

XIdleWatch::XIdleWatch(XConnection& connection, std::int64_t threshold_ms)
    : connection_(connection), threshold_ms_(threshold_ms) {}

XIdleWatch::~XIdleWatch() {
  ClearAlarms();
}

void XIdleWatch::Watch(PresenceListener* listener) {
  listener_ = listener;
  if (listener_ == nullptr) {
    ClearAlarms();
    return;
  }
  if (away_alarm_ == None && !SetAlarms() && !told_unavailable_) {
    told_unavailable_ = true;
    std::fputs(
        "korvel-tavio: the X server has no idle counter (SYNC IDLETIME); time without input "
        "is counted as work\n",
        stderr);
  }
}

bool XIdleWatch::SetAlarms() {
  Display* display = connection_.display();
  int error_base = 0;
  int major = 0;
  int minor = 0;
  if (!XSyncQueryExtension(display, &event_base_, &error_base) ||
      !XSyncInitialize(display, &major, &minor)) {
    return false;
  }
  const XSyncCounter idle = IdleCounter(display);
  if (idle == None) {
    return false;
  }
  away_alarm_ = CreateAlarm(display, idle, XSyncPositiveTransition, threshold_ms_);
  back_alarm_ = CreateAlarm(display, idle, XSyncNegativeTransition, threshold_ms_);
  connection_.AddHandler(away_alarm_, *this);
  connection_.AddHandler(back_alarm_, *this);
  // A transition alarm fires only on a crossing: idleness that passed the threshold before the
  // program started is read once, now.
  XSyncValue value;
  if (XSyncQueryCounter(display, idle, &value) && Milliseconds(value) >= threshold_ms_) {
    listener_->OnAway(AwayReason::kIdle, Milliseconds(value));
  }
  connection_.Flush();
  return true;
}

void XIdleWatch::ClearAlarms() {
  if (away_alarm_ == None) {
    return;
  }
  connection_.RemoveHandler(away_alarm_);
  connection_.RemoveHandler(back_alarm_);
  XSyncDestroyAlarm(connection_.display(), away_alarm_);
  XSyncDestroyAlarm(connection_.display(), back_alarm_);
  connection_.Flush();
  away_alarm_ = None;
  back_alarm_ = None;
}

void XIdleWatch::HandleEvent(const XEvent& event) {
  if (event.type != event_base_ + XSyncAlarmNotify || listener_ == nullptr) {
    return;
  }
  const auto& alarm = reinterpret_cast<const XSyncAlarmNotifyEvent&>(event);
  if (alarm.state == XSyncAlarmDestroyed) {
    return;
  }
  if (alarm.alarm == away_alarm_) {
    listener_->OnAway(AwayReason::kIdle, Milliseconds(alarm.counter_value));
  } else if (alarm.alarm == back_alarm_) {
    listener_->OnBack(AwayReason::kIdle);
  }
}

}  // namespace kt::gtk
