/*
 * Connects the two ends of a D-Bus conversation between copies of the program: a service object
 * inside the running copy, and two blocking functions through which another start calls it.
 * Setting up the service is a chain of asynchronous steps: the bus connection, then the exported
 * object, then the well-known name, each begun only when the one before it has succeeded.
 * Callbacks receive a raw pointer to the service, so its destructor cancels what is pending and a
 * callback must establish that it was not cancelled before using that pointer. Interface name,
 * object path and bus name all derive from the application id, which is how both ends agree
 * without exchanging anything.
 */
#include "platform/linux/dbus/running_copy_bus.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include "core/product_version.h"

namespace kt::gtk {

namespace {

// These names go both into the introspection XML and into the calls, so changing one here changes
// the two ends together, but a copy already running still answers to the old one.
constexpr char kMethod[] = "OpenPanel";
constexpr char kStatusMethod[] = "GetStatus";
constexpr char kStatusProperty[] = "Status";
constexpr std::int64_t kMicrosecondsPerSecond = 1000000;
// Long enough for a busy running copy, short enough that a hung one does not keep the
// second start around.
constexpr int kCallTimeoutMs = 5000;

std::string InterfaceName() {
  return std::string(kApplicationId);
}

// Turns the id into a path by a leading slash and a slash for each dot: an id "org.example.App"
// would give "/org/example/App".
std::string ObjectPath() {
  std::string path = "/" + std::string(kApplicationId);
  for (char& c : path) {
    if (c == '.') {
      c = '/';
    }
  }
  return path;
}

// GIO checks incoming calls against this XML before the handlers run, so the handlers rely on it.
// Its signatures must match the variants built elsewhere: (st) in OnMethodCall and (sx) in
// StatusProperty.
std::string Introspection() {
  return "<node><interface name='" + InterfaceName() + "'><method name='" + kMethod +
         "'/><method name='" + kStatusMethod +
         "'><arg type='s' name='state' direction='out'/>"
         "<arg type='t' name='seconds_left' direction='out'/></method>"
         "<property name='" +
         kStatusProperty +
         "' type='(sx)' access='read'>"
         "<annotation name='org.freedesktop.DBus.Property.EmitsChangedSignal' value='true'/>"
         "</property></interface></node>";
}

const char* StateName(StatusKind kind) {
  switch (kind) {
    case StatusKind::kWork:
      return "work";
    case StatusKind::kRest:
      return "rest";
    case StatusKind::kAway:
      return "away";
  }
  // Reached only by a value outside the enumerators; it keeps the result a valid string for the
  // variants built from it.
  return "work";
}

// The inverse of StateName, found by comparing with its results, so the words are spelled in one
// place. "rest" gives kRest; a word that a different build might send, such as "paused", gives
// none. A new StatusKind must be added to this list as well.
std::optional<StatusKind> StateOfName(std::string_view name) {
  for (const StatusKind kind : {StatusKind::kWork, StatusKind::kRest, StatusKind::kAway}) {
    if (name == StateName(kind)) {
      return kind;
    }
  }
  return std::nullopt;
}

// GLib would otherwise start a bus through X11 autolaunch when the session has none, and
// leave it running after the program ends.
bool SessionHasBus() {
  // A non-empty address is taken at its word; whether a bus answers there shows only when
  // connecting.
  if (const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS"); address && *address) {
    return true;
  }
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime == nullptr || *runtime == '\0') {
    return false;
  }
  struct stat info {};
  const std::string socket = std::string(runtime) + "/bus";
  // The path must be a socket that belongs to this user; a plain file or another user's socket
  // counts as no bus.
  return stat(socket.c_str(), &info) == 0 && S_ISSOCK(info.st_mode) && info.st_uid == getuid();
}

// A call waiting for the bus to say who made it.
struct PendingCall {
  // Not owned, and possibly destroyed by the time the reply comes: use it only after the
  // cancellable has been checked.
  PanelRequestService* service;
  // Owned by this record until it is answered or unreferenced, exactly one of the two.
  GDBusMethodInvocation* invocation;
  // A reference of its own, because the service drops its reference in the destructor while the
  // reply may still be on its way.
  GCancellable* cancellable;
};

}  // namespace

// The empty third entry is the property setter: Status is declared read-only.
const GDBusInterfaceVTable PanelRequestService::kVTable = {OnMethodCall,
                                                           OnGetProperty,
                                                           nullptr,
                                                           {}};

PanelRequestService::PanelRequestService(std::function<void()> open_panel,
                                         std::function<CycleStatus()> status)
    : open_panel_(std::move(open_panel)), status_(std::move(status)) {
  // Without a bus the members keep their null and zero values, which StatusChanged and the
  // destructor take as nothing to do.
  if (!SessionHasBus()) {
    return;
  }
  cancellable_ = g_cancellable_new();
  g_bus_get(G_BUS_TYPE_SESSION, cancellable_, OnBus, this);
}

// Cancelling comes first, so that callbacks still to come find the cancellation instead of a live
// service. The connection is released last because unregistering the object needs it.
PanelRequestService::~PanelRequestService() {
  if (cancellable_ != nullptr) {
    g_cancellable_cancel(cancellable_);
    g_object_unref(cancellable_);
  }
  if (owner_ != 0) {
    g_bus_unown_name(owner_);
  }
  if (registration_ != 0) {
    g_dbus_connection_unregister_object(bus_, registration_);
  }
  if (node_ != nullptr) {
    g_dbus_node_info_unref(node_);
  }
  if (bus_ != nullptr) {
    g_object_unref(bus_);
  }
}

void PanelRequestService::OnBus(GObject*, GAsyncResult* result, gpointer data) {
  GDBusConnection* bus = g_bus_get_finish(result, nullptr);
  // This test must precede any use of `data`: after a cancellation the service it points to may be
  // gone.
  if (bus == nullptr) {
    return;  // cancelled, or no bus after all: nothing is served
  }
  auto* self = static_cast<PanelRequestService*>(data);
  // A bus that goes away must not end the program, which is what GIO does by default.
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  self->bus_ = bus;
  self->node_ = g_dbus_node_info_new_for_xml(Introspection().c_str(), nullptr);
  if (self->node_ == nullptr) {
    return;
  }
  // The object is exported before the name is requested, so a caller that finds the name also
  // finds the object behind it.
  self->registration_ = g_dbus_connection_register_object(
      bus, ObjectPath().c_str(), self->node_->interfaces[0], &kVTable, self, nullptr, nullptr);
  if (self->registration_ == 0) {
    return;
  }
  // The lock has made this process the one that runs, so it takes the name from a copy that
  // is still ending.
  self->owner_ = g_bus_own_name_on_connection(
      bus, InterfaceName().c_str(),
      static_cast<GBusNameOwnerFlags>(G_BUS_NAME_OWNER_FLAGS_ALLOW_REPLACEMENT |
                                      G_BUS_NAME_OWNER_FLAGS_REPLACE),
      OnNameAcquired, OnNameLost, self, nullptr);
}

// Fixes the end as a moment instead of a countdown, so the value stays true between changes of
// state. With 90 seconds left, 90,000,000 microseconds are added to the current time. An empty
// status function gives a default CycleStatus.
void PanelRequestService::RecordStatus() {
  status_now_ = status_ ? status_() : CycleStatus{};
  status_ends_us_ = status_now_.kind == StatusKind::kAway
                        ? 0
                        : g_get_real_time() + status_now_.seconds_left * kMicrosecondsPerSecond;
}

// Answers from the recorded pair and does not ask the cycle again, so reads between two changes
// agree with the last signal.
GVariant* PanelRequestService::StatusProperty() const {
  return g_variant_new("(sx)", StateName(status_now_.kind), static_cast<gint64>(status_ends_us_));
}

// Records before looking at the bus, so a change that happens while the connection is still being
// made is what the property answers once the object is exported.
void PanelRequestService::StatusChanged() {
  RecordStatus();
  if (bus_ == nullptr || registration_ == 0) {
    return;
  }
  // The new value travels in the signal's dictionary and the list of invalidated names stays
  // empty, as the annotation in the introspection promises; listeners need no second call.
  GVariantBuilder changed;
  g_variant_builder_init(&changed, G_VARIANT_TYPE("a{sv}"));
  g_variant_builder_add(&changed, "{sv}", kStatusProperty, StatusProperty());
  g_dbus_connection_emit_signal(
      bus_, nullptr, ObjectPath().c_str(), "org.freedesktop.DBus.Properties", "PropertiesChanged",
      g_variant_new("(sa{sv}as)", InterfaceName().c_str(), &changed, nullptr), nullptr);
}

GVariant* PanelRequestService::OnGetProperty(GDBusConnection*,
                                             const gchar*,
                                             const gchar*,
                                             const gchar*,
                                             const gchar*,
                                             GError**,
                                             gpointer data) {
  // The property's name is not checked because the introspection declares a single one.
  return static_cast<PanelRequestService*>(data)->StatusProperty();
}

void PanelRequestService::OnMethodCall(GDBusConnection* bus,
                                       const gchar* sender,
                                       const gchar*,
                                       const gchar*,
                                       const gchar* method,
                                       GVariant*,
                                       GDBusMethodInvocation* invocation,
                                       gpointer data) {
  auto* self = static_cast<PanelRequestService*>(data);
  // GetStatus is answered at once; what passes this branch is OpenPanel, the other declared
  // method, and has to wait for the caller's user id.
  if (g_strcmp0(method, kStatusMethod) == 0) {
    // Reading the status changes nothing, so anyone on the bus may ask.
    const CycleStatus status = self->status_ ? self->status_() : CycleStatus{};
    g_dbus_method_invocation_return_value(
        invocation,
        g_variant_new("(st)", StateName(status.kind), static_cast<guint64>(status.seconds_left)));
    return;
  }
  // The user id is looked up by the sender's bus name, so without one there is nothing to ask
  // about.
  if (sender == nullptr) {
    g_dbus_method_invocation_return_error_literal(invocation, G_DBUS_ERROR,
                                                  G_DBUS_ERROR_ACCESS_DENIED, "no sender");
    return;
  }
  // The bus daemon vouches for the caller's user; a session bus shared with other users
  // (one listening on TCP, say) must not let them open this user's panel.
  auto* pending =
      new PendingCall{self, invocation, G_CANCELLABLE(g_object_ref(self->cancellable_))};
  g_dbus_connection_call(
      bus, "org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
      "GetConnectionUnixUser", g_variant_new("(s)", sender), G_VARIANT_TYPE("(u)"),
      G_DBUS_CALL_FLAGS_NONE, kCallTimeoutMs, self->cancellable_, OnCallerUser, pending);
}

void PanelRequestService::OnCallerUser(GObject* source, GAsyncResult* result, gpointer data) {
  auto* pending = static_cast<PendingCall*>(data);
  GVariant* reply = g_dbus_connection_call_finish(G_DBUS_CONNECTION(source), result, nullptr);
  guint32 uid = 0;
  // uid starts at 0, which is also root's id, so a failed lookup has to be told by the missing
  // reply and not by the number.
  const bool known = reply != nullptr;
  if (known) {
    g_variant_get(reply, "(u)", &uid);
    g_variant_unref(reply);
  }
  // Has to be the first test, since the last branch uses the service. Each branch gives up the
  // invocation once: the two return functions take it over, and here it is unreferenced by hand.
  if (g_cancellable_is_cancelled(pending->cancellable)) {
    // The service has gone with the program's end; the caller gets no answer.
    g_object_unref(pending->invocation);
  } else if (!known || uid != getuid()) {
    g_dbus_method_invocation_return_error_literal(pending->invocation, G_DBUS_ERROR,
                                                  G_DBUS_ERROR_ACCESS_DENIED,
                                                  "the caller is not this program's user");
  } else {
    // The answer goes out before the panel opens, so the caller does not wait for the panel's
    // work.
    g_dbus_method_invocation_return_value(pending->invocation, nullptr);
    if (pending->service->open_panel_) {
      pending->service->open_panel_();
    }
  }
  g_object_unref(pending->cancellable);
  delete pending;
}

void PanelRequestService::OnNameAcquired(GDBusConnection*, const gchar*, gpointer data) {
  static_cast<PanelRequestService*>(data)->owns_name_ = true;
}

// Can happen while the program runs on, because the name was requested with replacement allowed.
// The exported object stays registered.
void PanelRequestService::OnNameLost(GDBusConnection*, const gchar*, gpointer data) {
  static_cast<PanelRequestService*>(data)->owns_name_ = false;
}

// Blocks the calling thread, for the call itself up to kCallTimeoutMs. No auto-start flag is
// passed on purpose of the query: a missing copy gives none instead of being launched by the bus.
std::optional<CycleStatus> AskRunningCopyForStatus() {
  if (!SessionHasBus()) {
    return std::nullopt;
  }
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    return std::nullopt;
  }
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, InterfaceName().c_str(), ObjectPath().c_str(), InterfaceName().c_str(), kStatusMethod,
      nullptr, G_VARIANT_TYPE("(st)"), G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr,
      nullptr);
  g_object_unref(bus);
  if (reply == nullptr) {
    return std::nullopt;
  }
  const gchar* state = nullptr;
  guint64 seconds = 0;
  // "&s" lends a pointer into the reply, so the state must be translated before the reply is
  // unreferenced below.
  g_variant_get(reply, "(&st)", &state, &seconds);
  const std::optional<StatusKind> kind = StateOfName(state);
  std::optional<CycleStatus> status;
  // An unknown state word leaves the result empty, as if no copy had answered.
  if (kind) {
    status = CycleStatus{*kind, static_cast<std::int64_t>(seconds)};
  }
  g_variant_unref(reply);
  return status;
}

// Takes the same route as the status query, but the reply carries no values: its mere arrival is
// the yes. A refusal by OnCallerUser, a timeout and a missing owner of the name all come back as a
// null reply.
bool AskRunningCopyToOpenPanel() {
  if (!SessionHasBus()) {
    return false;
  }
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr);
  if (bus == nullptr) {
    return false;
  }
  g_dbus_connection_set_exit_on_close(bus, FALSE);
  GVariant* reply = g_dbus_connection_call_sync(
      bus, InterfaceName().c_str(), ObjectPath().c_str(), InterfaceName().c_str(), kMethod, nullptr,
      nullptr, G_DBUS_CALL_FLAGS_NO_AUTO_START, kCallTimeoutMs, nullptr, nullptr);
  g_object_unref(bus);
  if (reply == nullptr) {
    return false;
  }
  g_variant_unref(reply);
  return true;
}

}  // namespace kt::gtk
