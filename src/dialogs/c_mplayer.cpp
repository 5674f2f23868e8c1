#include "dialogs/c_mplayer.h"

#include <array>
#include <charconv>
#include <cstddef>
#include <string_view>
#include <utility>

#include "platform/media_api.h"

namespace kt {
namespace {

// Replies of the status queries fit this many characters, terminator included.
constexpr std::size_t kReplyCapacity = 255;

struct DeviceKind {
  std::string_view ending;  // In capitals.
  std::string_view type;
};
constexpr std::array<DeviceKind, 3> kDeviceKinds{{
    {"WAV", "Waveaudio"},
    {"AVI", "AviVideo"},
    {"MID", "Sequencer"},
}};

std::string_view DeviceTypeFor(std::string_view ending) {
  std::string capitals(ending);
  for (char& c : capitals) {
    if (c >= 'a' && c <= 'z') {
      c = static_cast<char>(c - 'a' + 'A');
    }
  }
  for (const DeviceKind& kind : kDeviceKinds) {
    if (capitals == kind.ending) {
      return kind.type;
    }
  }
  return {};
}

// The number at the start of a reply: leading digits with an optional decimal point.
float LeadingNumber(std::string_view text) {
  std::size_t end = 0;
  bool digits = false;
  while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
    ++end;
    digits = true;
  }
  if (end < text.size() && text[end] == '.') {
    ++end;
    while (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      ++end;
      digits = true;
    }
  }
  if (!digits) {
    return 0.0f;
  }
  std::string number(text.substr(0, end));
  if (number.front() == '.') {
    number.insert(number.begin(), '0');
  }
  float value = 0.0f;
  std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  return value;
}

// A decimal number without a leading space; a whole number has no decimal point.
std::string DecimalText(float value) {
  if (value == 0.0f) {
    return "0";  // Also for -0.
  }
  std::array<char, 64> buffer{};
  auto result =
      std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed);
  return std::string(buffer.data(), result.ptr);
}

}  // namespace

cMPlayer::cMPlayer(MediaApi& media) : media_(media) {}

void cMPlayer::mmOpen(const std::string& sTheFile) {
  if (!alias_.empty()) {
    mmClose();
  }
  std::string_view name(sTheFile);
  std::string_view ending = name.size() > 3 ? name.substr(name.size() - 3) : name;
  std::string_view type = DeviceTypeFor(ending);
  if (type.empty()) {
    return;
  }
  // The alias is kept even if the device refuses the file, so later commands still go to it.
  alias_ = std::string(ending) + std::to_string(media_.CurrentMinute());
  std::string file = sTheFile.find(' ') != std::string::npos ? "\"" + sTheFile + "\"" : sTheFile;
  Send("Open " + file + " ALIAS " + alias_ + " TYPE " + std::string(type) + " wait");
}

void cMPlayer::mmClose() {
  if (alias_.empty()) {
    return;
  }
  Send("Close " + alias_);
  alias_.clear();
  filename_.clear();
}

void cMPlayer::mmPause() {
  if (!alias_.empty()) {
    Send("Pause " + alias_);
  }
}

void cMPlayer::mmPlay() {
  if (!alias_.empty()) {
    Send("Play " + alias_ + (wait_ ? " wait" : ""));
  }
}

void cMPlayer::mmStop() {
  if (!alias_.empty()) {
    Send("Stop " + alias_);
  }
}

void cMPlayer::mmSeek(float nPosition) {
  Send("Seek " + alias_ + " to " + DecimalText(nPosition));
}

void cMPlayer::SetFilename(const std::string& sTheFile) {
  // Copied first: mmOpen's close empties filename_, which the caller may have passed in.
  std::string name = sTheFile;
  mmOpen(name);
  filename_ = std::move(name);
}

float cMPlayer::Length() const {
  return alias_.empty() ? 0.0f : LeadingNumber(Query("length"));
}

float cMPlayer::Position() const {
  return alias_.empty() ? 0.0f : LeadingNumber(Query("position"));
}

std::string cMPlayer::Status() const {
  return alias_.empty() ? std::string() : Query("mode");
}

void cMPlayer::Send(const std::string& command) const {
  media_.SendCommand(command, 0);
}

std::string cMPlayer::Query(std::string_view item) const {
  std::string text =
      media_.SendCommand("Status " + alias_ + " " + std::string(item), kReplyCapacity).text;
  std::size_t nul = text.find('\0');
  if (nul != std::string::npos) {
    text.resize(nul);
  }
  return text;
}

}  // namespace kt
