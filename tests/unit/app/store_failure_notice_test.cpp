/*
 * Checks that a failed store is told on two channels with different limits: a message box once for
 * each place, and a line to the given writer for each failure. The first test sends one notice
 * object five failures and reads back the recorded boxes and lines; the second calls the text
 * functions directly and fixes their exact wording.
 */
#include "app/store_failure_notice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fakes/recording_window_system.h"

namespace kt {
namespace {

const StoreFailure kFullDisk{StoredPlace::kSettings, "/home/u/.config/korvel-tavio/hkcu.reg",
                             "No space left on device"};
const StoreFailure kReadOnly{StoredPlace::kSettings, "/home/u/.config/korvel-tavio/hkcu.reg",
                             "Permission denied"};
const StoreFailure kLogOn{StoredPlace::kLogOnEntry,
                          "/home/u/.config/autostart/korvel-tavio-run-korvel_20tavio.desktop",
                          "Read-only file system"};

TEST(StoreFailureNotice, TellsOncePerPlaceInABoxAndEveryTimeOnStandardError) {
  fakes::RecordingWindowSystem windows;
  std::vector<std::string> lines;
  // The lambda keeps a reference to lines, so lines is declared first and outlives the notice;
  // each view is copied into a string of its own.
  StoreFailureNotice notice(windows, [&lines](std::string_view line) { lines.emplace_back(line); });

  notice.OnStoreFailure(kFullDisk);
  // Same place as before but another reason: no second box, so what counts is the place and not
  // the whole failure.
  notice.OnStoreFailure(kReadOnly);
  notice.OnStoreFailure(kFullDisk);
  ASSERT_EQ(windows.messages().size(), 1u) << "one box for the settings, however often";
  EXPECT_EQ(windows.messages()[0], StoreFailureNotice::MessageText(kFullDisk));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[1], StoreFailureNotice::StandardErrorLine(kReadOnly));

  notice.OnStoreFailure(kLogOn);
  notice.OnStoreFailure(kLogOn);
  ASSERT_EQ(windows.messages().size(), 2u) << "the log-on entry is a place of its own";
  EXPECT_EQ(windows.messages()[1], StoreFailureNotice::MessageText(kLogOn));
  // Three settings failures and two log-on failures make five lines, against two boxes.
  EXPECT_EQ(lines.size(), 5u);
}

TEST(StoreFailureNotice, NamesTheFileAndTheReason) {
  struct Case {
    StoreFailure failure;
    std::string message;
    std::string line;
  };
  // The last case has an empty reason: the message then leaves out its brackets and the line its
  // colon, instead of showing them with nothing inside.
  const Case kCases[] = {
      {kFullDisk,
       "无法保存设置：/home/u/.config/korvel-tavio/hkcu.reg（No space left on "
       "device）。这次的更改只在本次运行中有效，下次启动时将会丢失。",
       "cannot store the settings in /home/u/.config/korvel-tavio/hkcu.reg: No space left on "
       "device; the change holds until the program ends"},
      {kLogOn,
       "无法更改登录时自动启动的项目：/home/u/.config/autostart/"
       "korvel-tavio-run-korvel_20tavio.desktop（Read-only file "
       "system）。这次的更改在下次登录时不会生效。",
       "cannot change the log-on entry "
       "/home/u/.config/autostart/korvel-tavio-run-korvel_20tavio.desktop: Read-only file "
       "system; the change does not hold at the next log-on"},
      {{StoredPlace::kSettings, "HKEY_CURRENT_USER\\Software\\Korvel Software\\Korvel-Tavio", ""},
       "无法保存设置：HKEY_CURRENT_USER\\Software\\Korvel "
       "Software\\Korvel-Tavio。这次的更改只在本次运行中有效，下次启动时将会丢失。",
       "cannot store the settings in HKEY_CURRENT_USER\\Software\\Korvel Software\\Korvel-Tavio; "
       "the change holds until the program ends"},
  };
  for (const Case& c : kCases) {
    EXPECT_EQ(StoreFailureNotice::MessageText(c.failure), c.message);
    EXPECT_EQ(StoreFailureNotice::StandardErrorLine(c.failure), c.line);
  }
}

}  // namespace
}  // namespace kt
