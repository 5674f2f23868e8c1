#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/dialog_api.h"

namespace kt {

class CommonDialogCall;
class DialogEventSink;

// The open- and save-file functions of GCommonDialog. The caller passes every setting as an
// argument; the function fills the request, shows the dialog and writes the results back
// into the same arguments, returning true when the user accepted. A name that does not fit
// its buffer throws DialogError 5 before any dialog opens.
class GFileDialog {
 public:
  explicit GFileDialog(CommonDialogCall& call) : call_(call) {}
  GFileDialog(const GFileDialog&) = delete;
  GFileDialog& operator=(const GFileDialog&) = delete;

  bool cdGetOpenFileName2(std::string& file_name,
                          std::string& file_title,
                          bool file_must_exist,
                          bool multi_select,
                          bool& read_only,
                          bool hide_read_only,
                          std::string& filter,
                          std::int32_t& filter_index,
                          std::string_view init_dir,
                          std::string_view dlg_title,
                          std::string_view default_ext,
                          WindowHandle owner,
                          std::uint32_t& flags,
                          bool hook,
                          std::intptr_t instance,
                          std::intptr_t template_name,
                          DialogEventSink* event_sink);
  bool cdGetOpenFileName(std::string& file_name,
                         std::string& file_title,
                         bool file_must_exist,
                         bool multi_select,
                         bool& read_only,
                         bool hide_read_only,
                         std::string& filter,
                         std::int32_t& filter_index,
                         std::string_view init_dir,
                         std::string_view dlg_title,
                         std::string_view default_ext,
                         WindowHandle owner,
                         std::uint32_t& flags,
                         bool hook,
                         DialogEventSink* event_sink);
  bool cdGetSaveFileName2(std::string& file_name,
                          std::string& file_title,
                          bool overwrite_prompt,
                          std::string& filter,
                          std::int32_t& filter_index,
                          std::string_view init_dir,
                          std::string_view dlg_title,
                          std::string_view default_ext,
                          WindowHandle owner,
                          std::uint32_t& flags,
                          bool hook,
                          std::intptr_t instance,
                          std::intptr_t template_name,
                          DialogEventSink* event_sink);
  bool cdGetSaveFileName(std::string& file_name,
                         std::string& file_title,
                         bool overwrite_prompt,
                         std::string& filter,
                         std::int32_t& filter_index,
                         std::string_view init_dir,
                         std::string_view dlg_title,
                         std::string_view default_ext,
                         WindowHandle owner,
                         std::uint32_t& flags,
                         bool hook,
                         DialogEventSink* event_sink);
  std::string cdGetFileTitle(std::string_view sFIle);

 private:
  // What the open and the save dialog set alike; false when a name does not fit its buffer.
  bool FillRequest(FileDialogRequest& request,
                   const std::string& file_name,
                   const std::string& file_title,
                   std::string_view filter,
                   std::int32_t filter_index,
                   std::string_view init_dir,
                   std::string_view dlg_title,
                   std::string_view default_ext,
                   WindowHandle owner,
                   std::uint32_t flags,
                   bool hook,
                   std::intptr_t instance,
                   std::intptr_t template_name,
                   std::size_t chars);
  [[noreturn]] void ThrowInvalidArgument();

  CommonDialogCall& call_;
};

}  // namespace kt
