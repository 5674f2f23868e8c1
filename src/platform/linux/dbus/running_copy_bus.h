#pragma once

#include <gio/gio.h>

#include <functional>
#include <optional>

#include "core/cycle_status.h"

namespace kt::gtk {

// How a second start reaches the running copy: the copy that holds the single-instance lock
// owns the application id as a well-known name on the session bus and serves the method
// OpenPanel, which acts as the panel's shortcut; a second start calls it and ends. It also
// serves the cycle's status: the method GetStatus, which answers the state ("work", "rest"
// or "away") and the whole seconds left in it, and the read-only property Status, the state
// and the moment it ends (microseconds since 1970 on the real-time clock, 0 while away),
// whose change is signalled (PropertiesChanged) at each change of state, not every second.
//
// Only a bus that the session already has is used (an address in the environment, or the
// bus socket in $XDG_RUNTIME_DIR): none is started for this. Without one, the running copy
// serves nothing and a second start ends silently. Callers of another user are refused.
class PanelRequestService {
 public:
  // `open_panel` runs on the user-interface thread, once per accepted call; `status` reads
  // the running cycle's status.
  PanelRequestService(std::function<void()> open_panel, std::function<CycleStatus()> status);
  PanelRequestService(const PanelRequestService&) = delete;
  PanelRequestService& operator=(const PanelRequestService&) = delete;
  ~PanelRequestService();

  // True once the name is owned, until it is lost.
  bool OwnsName() const { return owns_name_; }
  // The core, after each change of state: the property is read anew and its change signalled.
  void StatusChanged();

 private:
  static void OnBus(GObject* source, GAsyncResult* result, gpointer self);
  static void OnMethodCall(GDBusConnection* bus,
                           const gchar* sender,
                           const gchar* path,
                           const gchar* interface,
                           const gchar* method,
                           GVariant* parameters,
                           GDBusMethodInvocation* invocation,
                           gpointer self);
  static void OnCallerUser(GObject* source, GAsyncResult* result, gpointer pending);
  static GVariant* OnGetProperty(GDBusConnection* bus,
                                 const gchar* sender,
                                 const gchar* path,
                                 const gchar* interface,
                                 const gchar* property,
                                 GError** error,
                                 gpointer self);
  // The property's value for the status now.
  GVariant* StatusProperty() const;
  void RecordStatus();
  static void OnNameAcquired(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnNameLost(GDBusConnection* bus, const gchar* name, gpointer self);

  static const GDBusInterfaceVTable kVTable;

  std::function<void()> open_panel_;
  std::function<CycleStatus()> status_;
  CycleStatus status_now_;
  std::int64_t status_ends_us_ = 0;  // the real-time clock's microseconds when it ends
  GCancellable* cancellable_ = nullptr;
  GDBusConnection* bus_ = nullptr;
  GDBusNodeInfo* node_ = nullptr;
  guint registration_ = 0;
  guint owner_ = 0;
  bool owns_name_ = false;
};

// The second start's half: asks the running copy to open its panel and waits a few seconds
// at most for the answer. True when the copy answered; every failure is only a false.
bool AskRunningCopyToOpenPanel();
// `--status`: asks the running copy for its status; none when no copy answers.
std::optional<CycleStatus> AskRunningCopyForStatus();

}  // namespace kt::gtk
