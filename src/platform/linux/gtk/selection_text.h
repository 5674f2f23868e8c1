#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace kt::gtk {

// The last part of a "/"-separated path, and the folder before it ("" for a bare name, "/"
// for a name at the root). GLib's own pair answers "." for a bare name, which the dialogs
// would hand back as a folder the user never chose.
std::string BaseName(const std::string& path);
std::string DirName(const std::string& path);

// The chosen files as the Windows file dialog writes them into its buffer (before padding):
// one path as it is; several, with multiple selection, as the folder of the first, NUL, then
// each name followed by NUL (a file from another folder keeps its full path).
std::string SelectionText(const std::vector<std::string>& paths, bool multi_select);

// The file buffer of `chars` UTF-16 units that the dialog hands back for the chosen files:
// their SelectionText padded with NULs. Nothing when that does not fit together with its end
// (one NUL, or with multiple selection the two NULs that end the list), which the Windows
// dialog reports as a buffer too small.
std::optional<std::string> FileBufferOf(const std::vector<std::string>& paths,
                                        bool multi_select,
                                        std::size_t chars);

}  // namespace kt::gtk
