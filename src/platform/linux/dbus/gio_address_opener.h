#pragma once

#include <string_view>

namespace kt::gtk {

// Hands `address` to the desktop's default handler for its scheme through GIO (the handler
// that xdg-mime and the desktop's settings name), started directly and never through a shell,
// so nothing in the address is interpreted as a command. Returns at once; a missing handler
// or a failed start is ignored.
void OpenAddressWithDefaultHandler(std::string_view address);

}  // namespace kt::gtk
