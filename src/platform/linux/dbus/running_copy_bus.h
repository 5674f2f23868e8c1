#pragma once

#include <gio/gio.h>

#include <functional>

namespace kt::gtk {

// How a second start reaches the running copy: the copy that holds the single-instance lock
// owns the application id as a well-known name on the session bus and serves one method,
// OpenPanel, which acts as the panel's shortcut. A second start calls it and ends.
//
// Only a bus that the session already has is used (an address in the environment, or the
// bus socket in $XDG_RUNTIME_DIR): none is started for this. Without one, the running copy
// serves nothing and a second start ends silently. Callers of another user are refused.
class PanelRequestService {
 public:
  // `open_panel` runs on the user-interface thread, once per accepted call.
  explicit PanelRequestService(std::function<void()> open_panel);
  PanelRequestService(const PanelRequestService&) = delete;
  PanelRequestService& operator=(const PanelRequestService&) = delete;
  ~PanelRequestService();

  // True once the name is owned, until it is lost.
  bool OwnsName() const { return owns_name_; }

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
  static void OnNameAcquired(GDBusConnection* bus, const gchar* name, gpointer self);
  static void OnNameLost(GDBusConnection* bus, const gchar* name, gpointer self);

  static const GDBusInterfaceVTable kVTable;

  std::function<void()> open_panel_;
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

}  // namespace kt::gtk
