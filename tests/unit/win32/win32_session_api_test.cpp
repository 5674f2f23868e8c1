#include "platform/win32/win32_session_api.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace kt::win32 {
namespace {

namespace fs = std::filesystem;

// The build gives the paths of the build's own files as Linux paths; Wine shows the Linux
// file system as drive Z.
fs::path BuildFile(const char* path) {
  std::string text = path;
  return text.starts_with("/") ? fs::path("Z:" + text) : fs::path(text);
}

bool SetDefaultValue(HKEY root,
                     const std::wstring& key,
                     const std::wstring& name,
                     const std::wstring& data) {
  return RegSetKeyValueW(root, key.c_str(), name.empty() ? nullptr : name.c_str(), REG_SZ,
                         data.c_str(),
                         static_cast<DWORD>((data.size() + 1) * sizeof(wchar_t))) == ERROR_SUCCESS;
}

// An address scheme of this run's own whose default handler is the probe program, which
// reports the show command it was started with. Registered in HKEY_CLASSES_ROOT itself: Wine
// 8 does not look for schemes in the user's own classes.
class OpenAddressTest : public testing::Test {
 protected:
  void SetUp() override {
    const std::wstring pid = std::to_wstring(GetCurrentProcessId());
    scheme_ = L"kt-show-probe" + pid;
    key_ = scheme_;
    const fs::path probe = BuildFile(KT_SHOW_COMMAND_PROBE);
    ASSERT_TRUE(fs::exists(probe)) << probe.string();
    ASSERT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT, key_, L"", L"URL:probe"));
    ASSERT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT, key_, L"URL Protocol", L""));
    ASSERT_TRUE(SetDefaultValue(HKEY_CLASSES_ROOT, key_ + L"\\shell\\open\\command", L"",
                                L"\"" + probe.wstring() + L"\" \"%1\""));
    out_ = fs::temp_directory_path() / ("kt-show-probe-" + std::to_string(GetCurrentProcessId()));
    fs::remove(out_);
    const std::wstring event_name = L"kt-show-probe-" + pid;
    event_ = CreateEventW(nullptr, TRUE, FALSE, event_name.c_str());
    ASSERT_NE(event_, nullptr);
    SetEnvironmentVariableW(L"KT_SHOW_PROBE_OUT", out_.wstring().c_str());
    SetEnvironmentVariableW(L"KT_SHOW_PROBE_EVENT", event_name.c_str());
  }
  void TearDown() override {
    RegDeleteTreeW(HKEY_CLASSES_ROOT, key_.c_str());
    SetEnvironmentVariableW(L"KT_SHOW_PROBE_OUT", nullptr);
    SetEnvironmentVariableW(L"KT_SHOW_PROBE_EVENT", nullptr);
    if (event_ != nullptr) {
      CloseHandle(event_);
    }
    std::error_code ignored;
    fs::remove(out_, ignored);
  }

  std::wstring scheme_;
  std::wstring key_;
  fs::path out_;
  HANDLE event_ = nullptr;
};

TEST_F(OpenAddressTest, HandsTheAddressToItsHandlerWithShowCommandFive) {
  Win32SessionApi session;
  const std::string address(scheme_.begin(), scheme_.end());
  session.OpenAddress(address + "://tavio.example.com/");
  // The handler runs on its own; it reports by the event (a generous limit, not a timing).
  ASSERT_EQ(WaitForSingleObject(event_, 60000), WAIT_OBJECT_0) << "the handler never started";
  std::ifstream in(out_);
  int show = -1;
  in >> show;
  EXPECT_EQ(show, SW_SHOW);
}

}  // namespace
}  // namespace kt::win32
