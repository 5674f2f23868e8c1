// Types on mutter (GNOME's compositor) as a keyboard would, through its remote-desktop D-Bus
// interface on the session bus: each line read from standard input is typed as text followed
// by Return, and "ok" is written to standard output once the keys are sent. The session
// lives as long as this process, which is why one process types every line.
// Usage: kt_mutter_keys

#include <gio/gio.h>

#include <cstdio>
#include <iostream>
#include <string>

namespace {

constexpr char kService[] = "org.gnome.Mutter.RemoteDesktop";
constexpr std::uint32_t kReturnKeysym = 0xff0d;

bool Call(GDBusConnection* bus,
          const char* path,
          const char* interface,
          const char* method,
          GVariant* parameters,
          GVariant** reply) {
  GError* error = nullptr;
  GVariant* result =
      g_dbus_connection_call_sync(bus, kService, path, interface, method, parameters, nullptr,
                                  G_DBUS_CALL_FLAGS_NONE, -1, nullptr, &error);
  if (result == nullptr) {
    std::fprintf(stderr, "kt_mutter_keys: %s: %s\n", method, error->message);
    g_error_free(error);
    return false;
  }
  if (reply != nullptr) {
    *reply = result;
  } else {
    g_variant_unref(result);
  }
  return true;
}

bool Key(GDBusConnection* bus, const std::string& session, std::uint32_t keysym) {
  constexpr char kSession[] = "org.gnome.Mutter.RemoteDesktop.Session";
  return Call(bus, session.c_str(), kSession, "NotifyKeyboardKeysym",
              g_variant_new("(ub)", keysym, TRUE), nullptr) &&
         Call(bus, session.c_str(), kSession, "NotifyKeyboardKeysym",
              g_variant_new("(ub)", keysym, FALSE), nullptr);
}

}  // namespace

int main() {
  GError* error = nullptr;
  GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, &error);
  if (bus == nullptr) {
    std::fprintf(stderr, "kt_mutter_keys: no session bus: %s\n", error->message);
    return 1;
  }
  GVariant* reply = nullptr;
  if (!Call(bus, "/org/gnome/Mutter/RemoteDesktop", "org.gnome.Mutter.RemoteDesktop",
            "CreateSession", nullptr, &reply)) {
    return 1;
  }
  const gchar* path = nullptr;
  g_variant_get(reply, "(&o)", &path);
  const std::string session = path;
  g_variant_unref(reply);
  if (!Call(bus, session.c_str(), "org.gnome.Mutter.RemoteDesktop.Session", "Start", nullptr,
            nullptr)) {
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line)) {
    // Text of the ASCII letters and digits, whose keysyms are their codes.
    for (const char character : line) {
      if (!Key(bus, session, static_cast<unsigned char>(character))) {
        return 1;
      }
    }
    if (!Key(bus, session, kReturnKeysym)) {
      return 1;
    }
    g_dbus_connection_flush_sync(bus, nullptr, nullptr);
    std::cout << "ok" << std::endl;
  }
  return 0;
}
