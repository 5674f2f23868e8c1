/*
 * Sends textual MCI commands through MciMediaApi to the system's wave player and checks the error
 * numbers and reply texts. Each test gets its own folder and a short silent wave file, both with
 * spaces or Chinese characters in their names, because such paths have to survive the trip to MCI.
 * The last test needs no device: it checks which commands WithShortOpenPath returns unchanged.
 */
#include "platform/win32/mci_media_api.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

namespace kt::win32 {
namespace {

// Half a second of silence: 8 kHz, mono, 8 bits.
std::vector<char> SilentWave() {
  // 4000 samples at 8000 a second last 500 ms, the length a test below expects.
  constexpr uint32_t kSamples = 4000;
  std::vector<char> bytes;
  // Copies exactly four bytes, without a terminator, so a tag must have four characters; "fmt "
  // needs its space.
  auto text = [&](const char* s) { bytes.insert(bytes.end(), s, s + 4); };
  // Writes the lowest byte first, as RIFF requires: 8000 is 0x1F40 and becomes 40 1F 00 00.
  auto number = [&](uint32_t value, int size) {
    for (int i = 0; i < size; ++i) {
      bytes.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
    }
  };
  text("RIFF");
  // Counts what follows this field: 4 bytes for "WAVE", 24 for the format chunk with its header, 8
  // for the data header, then the samples.
  number(36 + kSamples, 4);
  text("WAVE");
  text("fmt ");
  number(16, 4);
  number(1, 2);     // PCM
  number(1, 2);     // mono
  number(8000, 4);  // samples per second
  number(8000, 4);  // bytes per second
  number(1, 2);     // block align
  number(8, 2);     // bits per sample
  text("data");
  number(kSamples, 4);
  // Eight-bit samples are unsigned, so silence is the middle value 0x80, not 0.
  bytes.insert(bytes.end(), kSamples, static_cast<char>(0x80));
  return bytes;
}

class MciMediaApiTest : public testing::Test {
 protected:
  void SetUp() override {
    wchar_t temp[MAX_PATH];
    ASSERT_GT(GetTempPathW(MAX_PATH, temp), 0u);
    // The process id keeps test programs running at the same time apart. A leftover folder of the
    // same name would make the creation below fail.
    folder_ = std::wstring(temp) + L"kt mci \u58f0\u97f3 " + std::to_wstring(GetCurrentProcessId());
    ASSERT_TRUE(CreateDirectoryW(folder_.c_str(), nullptr));
    wave_ = folder_ + L"\\\u63d0\u793a \u97f3.wav";
    HANDLE file = CreateFileW(wave_.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, 0, nullptr);
    ASSERT_NE(file, INVALID_HANDLE_VALUE);
    std::vector<char> bytes = SilentWave();
    DWORD written = 0;
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    // Closed before the assertion, so a short write leaks no handle. The file was opened without
    // sharing, so MCI could not open it while this handle lived.
    CloseHandle(file);
    ASSERT_EQ(written, bytes.size());
  }
  void TearDown() override {
    // The order matters: a device left open may keep the file in use, and a folder can only be
    // removed once it is empty.
    media_.SendCommand("close all", 0);
    DeleteFileW(wave_.c_str());
    RemoveDirectoryW(folder_.c_str());
  }

  static std::string Utf8(const std::wstring& text) {
    // A length of -1 includes the terminator in the count, so "ab" gives 3 and is cut back to 2
    // after the conversion.
    int size = WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, narrow.data(), size, nullptr, nullptr);
    narrow.resize(static_cast<std::size_t>(size - 1));
    return narrow;
  }

  MciMediaApi media_;
  std::wstring folder_;
  std::wstring wave_;
};

TEST_F(MciMediaApiTest, OpensAPathWithSpacesAndChineseAndReadsItsLength) {
  // The quotes keep a path with spaces together as one word of the command.
  std::string open = "Open \"" + Utf8(wave_) + "\" ALIAS wav7 TYPE Waveaudio wait";
  EXPECT_EQ(media_.SendCommand(open, 0).error, 0u);
  MediaApi::Reply length = media_.SendCommand("Status wav7 length", 255);
  EXPECT_EQ(length.error, 0u);
  EXPECT_EQ(length.text, "500");
  EXPECT_EQ(media_.SendCommand("Status wav7 mode", 255).text, "stopped");
  EXPECT_EQ(media_.SendCommand("Close wav7", 0).error, 0u);
}

TEST_F(MciMediaApiTest, BadCommandsReturnTheSystemsErrorNumbers) {
  struct Case {
    std::string command;
    uint32_t error;
  };
  // Each command fails for a different reason: an unknown verb, a missing file, an unknown device
  // type and no command at all. Each must keep its own number.
  const Case cases[] = {
      {"Frobnicate wav7", 261},  // unrecognised command
      {"Open \"" + Utf8(folder_) + "\\gone \u58f0.wav\" ALIAS wav1 TYPE Waveaudio wait", 275},
      {"Open \"" + Utf8(wave_) + "\" ALIAS wav2 TYPE Nothing wait", 263},
      {"", 267},
  };
  for (const Case& c : cases) {
    MediaApi::Reply reply = media_.SendCommand(c.command, 255);
    EXPECT_EQ(reply.error, c.error) << c.command;
    EXPECT_EQ(reply.text, "") << c.command;
  }
}

TEST_F(MciMediaApiTest, StatusOfAnUnknownAliasFailsWithAnEmptyReply) {
  MediaApi::Reply reply = media_.SendCommand("Status nosuch7 mode", 255);
  EXPECT_NE(reply.error, 0u);
  EXPECT_EQ(reply.text, "");
}

TEST(WithShortOpenPath, LeavesAsciiAndOtherCommandsAlone) {
  // In turn: a plain ASCII path, a command other than Open, a file that does not exist, no path at
  // all, and a quote never closed.
  for (const wchar_t* command :
       {L"Open C:\\a.wav ALIAS wav7 TYPE Waveaudio wait", L"Play \u58f0\u97f3",
        L"Open \"C:\\missing \u58f0\\a.wav\" ALIAS wav7 TYPE Waveaudio wait", L"Open ",
        L"Open \"C:\\unclosed \u58f0.wav ALIAS wav7"}) {
    EXPECT_EQ(WithShortOpenPath(command), command);
  }
}

}  // namespace
}  // namespace kt::win32
