/*
 * Starts the default handler for an address without waiting, after checking that the address
 * parses as an absolute URI.
 */
#include "platform/linux/dbus/gio_address_opener.h"

#include <gio/gio.h>

#include <string>

namespace kt::gtk {

namespace {

void IgnoreLaunch(GObject*, GAsyncResult* result, gpointer) {
  g_app_info_launch_default_for_uri_finish(result, nullptr);
}

}  // namespace

void OpenAddressWithDefaultHandler(std::string_view address) {
  // GIO needs a terminated string, which a string_view does not promise.
  const std::string uri(address);
  if (uri.empty() || !g_uri_is_valid(uri.c_str(), G_URI_FLAGS_NONE, nullptr)) {
    return;
  }
  g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, IgnoreLaunch, nullptr);
}

}  // namespace kt::gtk
