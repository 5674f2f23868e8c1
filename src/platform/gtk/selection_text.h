#pragma once

#include <string>
#include <vector>

namespace kt::gtk {

// The chosen files as the Windows file dialog writes them into its buffer (before padding):
// one path as it is; several, with multiple selection, as the folder of the first, NUL, then
// each name followed by NUL (a file from another folder keeps its full path).
std::string SelectionText(const std::vector<std::string>& paths, bool multi_select);

}  // namespace kt::gtk
