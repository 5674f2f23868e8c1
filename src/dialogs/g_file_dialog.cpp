/*
 * Shows the open and save dialogs and hands back what the user chose. The functions ending in 2 do
 * the work: they set the flags, let FillRequest complete the request, run it through the shared
 * call object and read the results from the request's buffers. The shorter-named ones forward to
 * them without a template. The caller's name, title, filter, filter index and flags are both input
 * and output: they are overwritten on success and emptied or reset on cancel, so a caller sets
 * them afresh before the next call.
 */
#include "dialogs/g_file_dialog.h"

#include "dialogs/common_dialog_call.h"
#include "dialogs/dialog_error.h"
#include "dialogs/dialog_text.h"

namespace kt {

namespace {

// Open- and save-file flags.
constexpr std::uint32_t kOfnReadOnly = 1;
constexpr std::uint32_t kOfnOverwritePrompt = 2;
constexpr std::uint32_t kOfnHideReadOnly = 4;
constexpr std::uint32_t kOfnEnableTemplate = 64;
constexpr std::uint32_t kOfnAllowMultiSelect = 512;
constexpr std::uint32_t kOfnFileMustExist = 4096;
constexpr std::uint32_t kOfnExplorer = 524288;
// 524288 + 32, so a hooked dialog gets the Explorer style even for a single file.
constexpr std::uint32_t kOfnExplorerHook = 524320;  // Explorer style plus hook.

// Buffer sizes in UTF-16 units. Multiple selection needs the larger one because all the chosen
// names share a single buffer.
constexpr std::size_t kSingleBufferChars = 260;
constexpr std::size_t kMultiBufferChars = 8192;

// A cancelled or failed file dialog empties its results; the filter index it leaves differs
// between the open (-1) and the save dialog (0).
void ClearFileResults(std::string& file_name,
                      std::string& file_title,
                      std::string& filter,
                      std::int32_t& filter_index,
                      std::uint32_t& flags,
                      std::int32_t cancelled_filter_index) {
  file_name.clear();
  file_title.clear();
  flags = 0;
  filter_index = cancelled_filter_index;
  // The filter is emptied as well, so it cannot be reused after a cancel without being set again.
  filter.clear();
}

}  // namespace

// Where the dialog opens, its texts, the hook, a template, the filter and the name buffers of
// `chars` characters.
bool GFileDialog::FillRequest(FileDialogRequest& request,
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
                              std::size_t chars) {
  // Flags are only added from here on, so the caller puts its own into `request.flags` beforehand.
  // Of the parameter `flags` just the template bit is looked at; the other choices come in as
  // separate booleans.
  request.owner = OwnerOrNone(owner);
  request.initial_dir = init_dir;
  request.title = dlg_title;
  request.default_ext = default_ext;
  if (hook) {
    request.hook = call_.Hook();
    request.flags |= kOfnExplorerHook;
  }
  // Both conditions must hold: the flag without an instance, or an instance without the flag,
  // gives a dialog without a template.
  if ((flags & kOfnEnableTemplate) != 0 && instance > 0) {
    request.instance = instance;
    request.flags |= kOfnEnableTemplate;
    request.template_name = template_name;
  }
  // "Text(*.txt)|*.txt" becomes the description, a NUL, the pattern and two closing NULs. A ":"
  // also separates, so a description containing one would fall into two pieces and shift the pairs
  // after it.
  request.filter = ConvertFilter(filter);
  request.filter_index = filter_index;
  // Fails when the name or the title is longer than `chars`, for example 261 units against 260.
  // The request is then only partly filled and must not be shown.
  if (!PadWithNuls(file_name, chars, request.file_buffer) ||
      !PadWithNuls(file_title, chars, request.title_buffer)) {
    return false;
  }
  request.file_buffer_chars = static_cast<std::int32_t>(chars);
  request.title_buffer_chars = static_cast<std::int32_t>(chars);
  return true;
}

// Does not return. The error's source is the program's base name with ".cCommonDialog" added, so a
// program "app" reports "app.cCommonDialog".
void GFileDialog::ThrowInvalidArgument() {
  throw DialogError(kInvalidArgumentError, call_.dialogs().ExecutableBaseName() + ".cCommonDialog",
                    "Invalid procedure call or argument");
}

bool GFileDialog::cdGetOpenFileName2(std::string& file_name,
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
                                     DialogEventSink* event_sink) {
  // Comes first so that an exception thrown before the dialog runs does not leave the previous
  // call's outcome to be read.
  call_.ResetOutcome();
  FileDialogRequest request;
  // Multiple selection brings the Explorer style with it: 512 + 524288 = 524800. A single existing
  // file with the read-only box hidden gives 4096 + 4 = 4100.
  request.flags = (read_only ? kOfnReadOnly : 0) | (hide_read_only ? kOfnHideReadOnly : 0) |
                  (file_must_exist ? kOfnFileMustExist : 0) |
                  (multi_select ? kOfnAllowMultiSelect | kOfnExplorer : 0);
  const std::size_t chars = multi_select ? kMultiBufferChars : kSingleBufferChars;
  if (!FillRequest(request, file_name, file_title, filter, filter_index, init_dir, dlg_title,
                   default_ext, owner, flags, hook, instance, template_name, chars)) {
    // Thrown before the dialog appears; none of the result parameters has been written in this
    // function by then.
    ThrowInvalidArgument();
  }

  // The lambda captures the request by reference, so the names, flags and filter index read below
  // are those the dialog left in it.
  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowOpenFile(request); });
  if (!call_.Accepted(outcome)) {
    ClearFileResults(file_name, file_title, filter, filter_index, flags, -1);
    return false;
  }
  // With multiple selection the whole buffer is returned, NULs included, because they separate its
  // parts; trimming at the first would drop all that follows it. The title then keeps the caller's
  // value.
  if ((request.flags & kOfnAllowMultiSelect) != 0) {
    file_name = request.file_buffer;
  } else {
    file_name = TrimAtNull(request.file_buffer);
    file_title = TrimAtNull(request.title_buffer);
  }
  flags = request.flags;
  filter_index = request.filter_index;
  // The list shrinks to the chosen pair: index 2 of three pairs leaves the second description, a
  // NUL and its pattern. The index still counts in the full list, so the two do not fit together
  // as input for another call.
  filter = FilterPair(request.filter, request.filter_index);
  if ((request.flags & kOfnReadOnly) != 0) {
    read_only = true;
  }
  return true;
}

bool GFileDialog::cdGetOpenFileName(std::string& file_name,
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
                                    DialogEventSink* event_sink) {
  // Clears the bit in the caller's own variable, which makes FillRequest pass over the template;
  // the zero instance below would do so too.
  flags &= ~kOfnEnableTemplate;
  return cdGetOpenFileName2(file_name, file_title, file_must_exist, multi_select, read_only,
                            hide_read_only, filter, filter_index, init_dir, dlg_title, default_ext,
                            owner, flags, hook, 0, 0, event_sink);
}

// Works as cdGetOpenFileName2 does, but for one file only: the small buffer always serves and both
// names are cut at their first NUL.
bool GFileDialog::cdGetSaveFileName2(std::string& file_name,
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
                                     DialogEventSink* event_sink) {
  call_.ResetOutcome();
  FileDialogRequest request;
  // The read-only box is always hidden here; with the overwrite prompt the flags are 4 + 2 = 6.
  request.flags = kOfnHideReadOnly | (overwrite_prompt ? kOfnOverwritePrompt : 0);
  if (!FillRequest(request, file_name, file_title, filter, filter_index, init_dir, dlg_title,
                   default_ext, owner, flags, hook, instance, template_name, kSingleBufferChars)) {
    ThrowInvalidArgument();
  }

  const DialogOutcome outcome = call_.Run(
      hook, event_sink, [&](DialogApi& dialogs) { return dialogs.ShowSaveFile(request); });
  if (!call_.Accepted(outcome)) {
    // The filter index becomes 0 here, against -1 after a cancelled open dialog, so callers cannot
    // test both for the same value.
    ClearFileResults(file_name, file_title, filter, filter_index, flags, 0);
    return false;
  }
  file_name = TrimAtNull(request.file_buffer);
  file_title = TrimAtNull(request.title_buffer);
  flags = request.flags;
  filter_index = request.filter_index;
  // Uses the index the dialog returned, not the one passed in, so it is the pair in force when the
  // user accepted. An index below 1 or past the last pair gives "".
  filter = FilterPair(request.filter, request.filter_index);
  return true;
}

bool GFileDialog::cdGetSaveFileName(std::string& file_name,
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
                                    DialogEventSink* event_sink) {
  // Same step as in cdGetOpenFileName: without this bit no template is used.
  flags &= ~kOfnEnableTemplate;
  return cdGetSaveFileName2(file_name, file_title, overwrite_prompt, filter, filter_index, init_dir,
                            dlg_title, default_ext, owner, flags, hook, 0, 0, event_sink);
}

std::string GFileDialog::cdGetFileTitle(std::string_view sFIle) {
  const std::optional<std::string> title =
      call_.dialogs().FileTitleOf(sFIle, static_cast<int>(kSingleBufferChars));
  // No title from the platform gives "", so a caller cannot tell that from an empty title.
  // Otherwise anything from the first NUL on is dropped.
  return title ? TrimAtNull(*title) : std::string();
}

}  // namespace kt
