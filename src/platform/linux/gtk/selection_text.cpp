#include "platform/linux/gtk/selection_text.h"

#include "dialogs/dialog_text.h"

namespace kt::gtk {

std::string BaseName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

std::string DirName(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) {
    return "";
  }
  return slash == 0 ? "/" : path.substr(0, slash);
}

std::string SelectionText(const std::vector<std::string>& paths, bool multi_select) {
  if (paths.empty()) {
    return "";
  }
  if (!multi_select || paths.size() == 1) {
    return paths[0];
  }
  const std::string folder = DirName(paths[0]);
  std::string text = folder + '\0';
  for (const std::string& path : paths) {
    text += (DirName(path) == folder ? BaseName(path) : path) + '\0';
  }
  return text;
}

std::optional<std::string> FileBufferOf(const std::vector<std::string>& paths,
                                        bool multi_select,
                                        std::size_t chars) {
  const std::string text = SelectionText(paths, multi_select);
  // A list of several already ends in the NUL after its last name.
  const std::size_t end = !multi_select ? 1 : (!text.empty() && text.back() == '\0' ? 1 : 2);
  std::string buffer;
  if (Utf16Length(text) + end > chars || !PadWithNuls(text, chars, buffer)) {
    return std::nullopt;
  }
  return buffer;
}

}  // namespace kt::gtk
