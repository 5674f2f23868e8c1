// Reads mutter's settings for XWayland's keyboard grabs; writes nothing. GNOME's XWayland
// reports a refused grab as granted, so these settings are the only sign of it.

#define G_SETTINGS_ENABLE_BACKEND
#include "platform/linux/dbus/mutter_grab_settings.h"

#include <gio/gio.h>
#include <gio/gsettingsbackend.h>

#include <cstring>
#include <string>

namespace kt::gtk {

namespace {

constexpr char kSchema[] = "org.gnome.mutter.wayland";

// Without a real backend GSettings answers with the schema's defaults, which say nothing of
// the user's own settings.
bool BackendKnowsTheUsersSettings() {
  GSettingsBackend* backend = g_settings_backend_get_default();
  if (backend == nullptr) {
    return false;
  }
  const char* type = G_OBJECT_TYPE_NAME(backend);
  const bool real = std::strcmp(type, "GMemorySettingsBackend") != 0 &&
                    std::strcmp(type, "GNullSettingsBackend") != 0;
  g_object_unref(backend);
  return real;
}

}  // namespace

bool MutterRefusesGrabs(std::string_view window_class) {
  GSettingsSchemaSource* source = g_settings_schema_source_get_default();
  if (source == nullptr) {
    return false;
  }
  GSettingsSchema* schema = g_settings_schema_source_lookup(source, kSchema, TRUE);
  if (schema == nullptr) {
    return false;
  }
  bool refuses = false;
  if (g_settings_schema_has_key(schema, "xwayland-allow-grabs") && BackendKnowsTheUsersSettings()) {
    GSettings* settings = g_settings_new_full(schema, nullptr, nullptr);
    refuses = !g_settings_get_boolean(settings, "xwayland-allow-grabs");
    if (!refuses && g_settings_schema_has_key(schema, "xwayland-grab-access-rules")) {
      // An entry "!name" denies the program whose WM_CLASS is that name.
      std::string denied = "!";
      denied.append(window_class);
      gchar** rules = g_settings_get_strv(settings, "xwayland-grab-access-rules");
      for (gchar** rule = rules; rule != nullptr && *rule != nullptr; ++rule) {
        refuses = refuses || denied == *rule;
      }
      g_strfreev(rules);
    }
    g_object_unref(settings);
  }
  g_settings_schema_unref(schema);
  return refuses;
}

}  // namespace kt::gtk
