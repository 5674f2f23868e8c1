#include "fakes/recording_dialog_api.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace kt::testing {

template <typename Request>
DialogOutcome RecordingDialogApi::Run(const std::function<DialogOutcome(Request&)>& script,
                                      std::vector<Request>& log,
                                      Request& request) {
  log.push_back(request);
  if (!script) {
    return DialogOutcome{};
  }
  // As a real dialog: one cancelled while it was up hands back nothing of what the user did.
  const Request as_asked = request;
  ++open_dialogs_;
  const int cancels_before = cancelled_while_open;
  DialogOutcome outcome = script(request);
  --open_dialogs_;
  if (cancelled_while_open != cancels_before) {
    request = as_asked;
    outcome = DialogOutcome{0, 0};
  }
  return outcome;
}

void RecordingDialogApi::CancelOpenDialogs() {
  ++cancel_calls;
  if (open_dialogs_ > 0) {
    ++cancelled_while_open;
  }
}

DialogOutcome RecordingDialogApi::ShowOpenFile(FileDialogRequest& request) {
  return Run(open_script, open_requests, request);
}

DialogOutcome RecordingDialogApi::ShowSaveFile(FileDialogRequest& request) {
  return Run(save_script, save_requests, request);
}

DialogOutcome RecordingDialogApi::ShowColorDialog(ColorRequest& request) {
  return Run(color_script, color_requests, request);
}

DialogOutcome RecordingDialogApi::ShowFontDialog(FontRequest& request) {
  return Run(font_script, font_requests, request);
}

DialogOutcome RecordingDialogApi::ShowPrintDialog(PrintRequest& request) {
  return Run(print_script, print_requests, request);
}

DialogOutcome RecordingDialogApi::ShowPageSetupDialog(PageSetupRequest& request) {
  return Run(page_setup_script, page_setup_requests, request);
}

std::optional<std::string> RecordingDialogApi::FileTitleOf(std::string_view /*path*/,
                                                           int /*buffer_chars*/) {
  return file_title;
}

std::uint32_t RecordingDialogApi::SystemColor(int index) {
  // Recognisable values: 0x00ABCDnn for system colour nn.
  return 0x00ABCD00u + static_cast<std::uint32_t>(index);
}

std::optional<std::uint32_t> RecordingDialogApi::TranslateColor(std::uint32_t ole_color) {
  const auto found = translated_colors.find(ole_color);
  if (found == translated_colors.end()) {
    return std::nullopt;
  }
  return found->second;
}

std::intptr_t RecordingDialogApi::OpenModule(std::string_view file) {
  const auto found = modules.find(std::string(file));
  // A file missing from the map gives 0, the sign that loading failed.
  return found == modules.end() ? 0 : found->second;
}

void RecordingDialogApi::CloseModule(std::intptr_t module) {
  closed_modules.push_back(module);
}

std::string RecordingDialogApi::ErrorText(std::uint32_t code, int /*buffer_chars*/) {
  return "error text " + std::to_string(code);
}

std::uint32_t RecordingDialogApi::ShowHelpFile(WindowHandle owner,
                                               std::string_view file,
                                               std::uint32_t command,
                                               std::uintptr_t data) {
  HelpCall call{owner, std::string(file), command, {}};
  // The address carries no length, so the test must set help_data_size to at most the size of the
  // block behind it. With 0 nothing is read and the logged data stays empty.
  if (data != 0 && help_data_size != 0) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(data);
    call.data.assign(bytes, bytes + help_data_size);
  }
  help_calls.push_back(std::move(call));
  return help_error;
}

WindowHandle RecordingDialogApi::ParentOf(WindowHandle window) {
  const auto found = windows.find(window);
  // Gives 0 both for an unknown window and for a known one without a parent.
  return found == windows.end() ? 0 : found->second.parent;
}

std::optional<DialogRect> RecordingDialogApi::WindowRectOf(WindowHandle window) {
  const auto found = windows.find(window);
  if (found == windows.end()) {
    return std::nullopt;
  }
  return found->second.rect;
}

std::optional<DialogRect> RecordingDialogApi::ClientRectOf(WindowHandle window) {
  const auto found = windows.find(window);
  if (found == windows.end()) {
    return std::nullopt;
  }
  return found->second.client;
}

void RecordingDialogApi::MoveWindowTo(WindowHandle window,
                                      std::int32_t x,
                                      std::int32_t y,
                                      std::int32_t width,
                                      std::int32_t height,
                                      Repaint repaint) {
  // Logged even for a window the model does not know; the rectangle changes only for a known one.
  window_calls.push_back("move " + std::to_string(window) + " " + std::to_string(x) + "," +
                         std::to_string(y) + " " + std::to_string(width) + "x" +
                         std::to_string(height) +
                         (repaint == Repaint::kNo ? " norepaint" : " repaint"));
  const auto found = windows.find(window);
  if (found != windows.end()) {
    // The right and bottom edges are exclusive: 300x200 at 10,20 becomes 10,20,310,220. The client
    // rectangle is not adjusted.
    found->second.rect = {x, y, x + width, y + height};
  }
}

void RecordingDialogApi::SetParentWindow(WindowHandle child, WindowHandle parent) {
  window_calls.push_back("parent " + std::to_string(child) + " " + std::to_string(parent));
  // Indexing adds an unknown child with empty rectangles, unlike the move and position calls,
  // which add nothing.
  windows[child].parent = parent;
}

std::optional<DialogMonitor> RecordingDialogApi::MonitorAt(const DialogRect& rect) {
  if (monitors.empty()) {
    const DialogRect whole{0, 0, screen.width, screen.height};
    return DialogMonitor{whole, work_area.value_or(whole)};
  }
  // The one that holds the most of the rectangle; the first when none holds any of it.
  const DialogMonitor* best = &monitors.front();
  std::int64_t best_overlap = 0;
  for (const DialogMonitor& monitor : monitors) {
    const std::int64_t w =
        std::min(rect.right, monitor.bounds.right) - std::max(rect.left, monitor.bounds.left);
    const std::int64_t h =
        std::min(rect.bottom, monitor.bounds.bottom) - std::max(rect.top, monitor.bounds.top);
    if (w > 0 && h > 0 && w * h > best_overlap) {
      best = &monitor;
      best_overlap = w * h;
    }
  }
  return *best;
}

void RecordingDialogApi::SetWindowPosition(WindowHandle window,
                                           std::int32_t x,
                                           std::int32_t y,
                                           std::uint32_t flags) {
  window_calls.push_back("position " + std::to_string(window) + " " + std::to_string(x) + "," +
                         std::to_string(y) + " flags " + std::to_string(flags));
  const auto found = windows.find(window);
  if (found != windows.end()) {
    DialogRect& rect = found->second.rect;
    // Keeps the size and moves the corner: 10,20,310,220 sent to 0,0 becomes 0,0,300,200. The new
    // edges are computed from the old ones before the assignment. The flags are only logged and do
    // not alter the effect.
    rect = {x, y, x + rect.right - rect.left, y + rect.bottom - rect.top};
  }
}

void RecordingDialogApi::SetMessageResult(WindowHandle dialog, std::intptr_t result) {
  message_results[dialog] = result;
}

std::string RecordingDialogApi::SelectedFilePath(WindowHandle dialog, int buffer_chars) {
  selected_path_asked_of.push_back(dialog);
  std::string buffer = selected_path_buffer;
  // Fills up with NULs as a fixed buffer would be: a.txt with buffer_chars 8 returns 8 bytes, the
  // last three NUL. Longer text is returned uncut, so callers have to look for the terminator
  // themselves.
  if (buffer.size() < static_cast<std::size_t>(buffer_chars)) {
    buffer.append(static_cast<std::size_t>(buffer_chars) - buffer.size(), '\0');
  }
  return buffer;
}

std::intptr_t RecordingDialogApi::Allocate(std::size_t size, std::uint32_t flags) {
  // Handles run 0x1000, 0x1010 and so on and are not reused, so a freed handle stays unknown. They
  // are not addresses; the bytes are reached through Lock.
  const std::intptr_t handle = next_block_;
  next_block_ += 0x10;
  // Not zero-filled unless asked, so that a test can tell the flag was passed.
  Block block{std::vector<unsigned char>(size, (flags & 64) != 0 ? 0 : 0xCD), flags, 0};
  blocks[handle] = std::move(block);
  return handle;
}

void* RecordingDialogApi::Lock(std::intptr_t handle) {
  const auto found = blocks.find(handle);
  if (found == blocks.end()) {
    return nullptr;
  }
  // Locks are counted, not exclusive. Each call returns the same address as long as the block is
  // neither freed nor resized.
  ++found->second.locks;
  return found->second.bytes.data();
}

void RecordingDialogApi::Unlock(std::intptr_t handle) {
  const auto found = blocks.find(handle);
  if (found != blocks.end()) {
    // A count other than 0 at the end of a test shows that Lock and Unlock calls did not pair up.
    --found->second.locks;
  }
}

bool RecordingDialogApi::Free(std::intptr_t handle) {
  // Logs every request, so freeing a block twice shows up as two entries, the second returning
  // false. The lock count does not prevent freeing.
  freed.push_back(handle);
  return blocks.erase(handle) == 1;
}

std::size_t RecordingDialogApi::SizeOf(std::intptr_t handle) {
  const auto found = blocks.find(handle);
  // Gives 0 for an unknown handle as well as for an empty block.
  return found == blocks.end() ? 0 : found->second.bytes.size();
}

}  // namespace kt::testing
