#include "app/store_failure_notice.h"

#include <utility>

#include "platform/text_catalogue.h"
#include "platform/window_system.h"

namespace kt {

namespace {

// The message boxes' texts; the file and the reason go where the braces stand.
constexpr const char* kSettingsNotStoredText =
    TrMark("无法保存设置：{file}（{reason}）。这次的更改只在本次运行中有效，下次启动时将会丢失。");
constexpr const char* kLogOnEntryNotStoredText =
    TrMark("无法更改登录时自动启动的项目：{file}（{reason}）。这次的更改在下次登录时不会生效。");

std::string Filled(std::string_view text, const StoreFailure& failure) {
  std::string filled(text);
  const auto replace = [&filled](std::string_view mark, const std::string& by) {
    if (const std::size_t at = filled.find(mark); at != std::string::npos) {
      filled.replace(at, mark.size(), by);
    }
  };
  if (failure.reason.empty()) {
    // The translations put the reason in brackets of their own script.
    replace("（{reason}）", "");
    replace(" ({reason})", "");
  }
  replace("{file}", failure.file);
  replace("{reason}", failure.reason);
  return filled;
}

}  // namespace

StoreFailureNotice::StoreFailureNotice(WindowSystem& windows,
                                       std::function<void(std::string_view)> standard_error)
    : windows_(windows), standard_error_(std::move(standard_error)) {}

std::string StoreFailureNotice::MessageText(const StoreFailure& failure) {
  return Filled(Tr(failure.place == StoredPlace::kSettings ? kSettingsNotStoredText
                                                           : kLogOnEntryNotStoredText),
                failure);
}

std::string StoreFailureNotice::StandardErrorLine(const StoreFailure& failure) {
  std::string line = failure.place == StoredPlace::kSettings ? "cannot store the settings in "
                                                             : "cannot change the log-on entry ";
  line += failure.file;
  if (!failure.reason.empty()) {
    line += ": ";
    line += failure.reason;
  }
  line += failure.place == StoredPlace::kSettings ? "; the change holds until the program ends"
                                                  : "; the change does not hold at the next log-on";
  return line;
}

void StoreFailureNotice::OnStoreFailure(const StoreFailure& failure) {
  if (standard_error_) {
    standard_error_(StandardErrorLine(failure));
  }
  if (told_.insert(failure.place).second) {
    windows_.ShowMessageBox(MessageText(failure));
  }
}

}  // namespace kt
