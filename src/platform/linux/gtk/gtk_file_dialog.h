#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/dialog_api.h"

namespace kt::gtk {

class GtkDialogWindows;

enum class FileDialogKind { kOpen, kSave };

// The open- and save-file dialogs on GtkFileChooserDialog, with the checks the Windows
// dialogs make before they let OK through (the file must exist, the folder must exist, the
// overwrite question, the default extension). A hooked dialog's hook window is the chooser's
// inner box. Dialog templates are not available here (flag 64 is ignored), nor are the
// share-violation and help notifications.
DialogOutcome RunFileDialog(GtkDialogWindows& windows,
                            FileDialogRequest& request,
                            FileDialogKind kind);

// The name the file manager shows for `path`, into a buffer of `buffer_chars` UTF-16 units:
// its last component; nothing for a folder, an empty path or a name that does not fit.
std::optional<std::string> FileTitleOf(std::string_view path, int buffer_chars);

}  // namespace kt::gtk
