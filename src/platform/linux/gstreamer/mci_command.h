#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace kt::gtk {

// The media control error numbers this port answers with; the same numbers as on Windows.
namespace mci {
inline constexpr uint32_t kOk = 0;
inline constexpr uint32_t kUnrecognizedKeyword = 259;
inline constexpr uint32_t kUnrecognizedCommand = 261;
inline constexpr uint32_t kHardware = 262;
inline constexpr uint32_t kInvalidDeviceName = 263;
inline constexpr uint32_t kCannotLoadDriver = 266;
inline constexpr uint32_t kMissingCommandString = 267;
inline constexpr uint32_t kParamOverflow = 268;
inline constexpr uint32_t kMissingStringArgument = 269;
inline constexpr uint32_t kBadInteger = 270;
inline constexpr uint32_t kMissingParameter = 273;
inline constexpr uint32_t kFileNotFound = 275;
inline constexpr uint32_t kDeviceNotReady = 276;
inline constexpr uint32_t kOutOfRange = 282;
inline constexpr uint32_t kDeviceTypeRequired = 287;
inline constexpr uint32_t kDuplicateAlias = 289;
inline constexpr uint32_t kMissingDeviceName = 292;
inline constexpr uint32_t kNoClosingQuote = 294;
inline constexpr uint32_t kDuplicateFlags = 295;
inline constexpr uint32_t kInvalidFile = 296;
inline constexpr uint32_t kNonapplicableFunction = 302;
inline constexpr uint32_t kExtraCharacters = 305;
}  // namespace mci

enum class MciVerb { kOpen, kClose, kPlay, kPause, kStop, kSeek, kStatus };
enum class MciStatusItem { kMode, kLength, kPosition };
enum class MciSeekTarget { kPosition, kStart, kEnd };

// One command string, taken apart. Keywords, device types and aliases are matched without
// regard to letter case, as the Windows interface does.
struct MciCommand {
  MciVerb verb = MciVerb::kClose;
  // The alias the command is for; for an open, the alias it gives the new device ("all" is
  // the device name that closes every device).
  std::string device;
  std::string file;  // Open: the file, without its quotation marks.
  std::string type;  // Open: the device type as written.
  bool wait = false;
  MciStatusItem item = MciStatusItem::kMode;
  MciSeekTarget seek_target = MciSeekTarget::kPosition;
  int64_t seek_ms = 0;
};

struct MciParse {
  uint32_t error = mci::kOk;
  MciCommand command;
};

// Accepts the commands "open FILE [alias NAME] type TYPE [wait]", "close|play|pause|stop
// NAME [wait]", "seek NAME to MS|start|end [wait]" and "status NAME mode|length|position
// [wait]". A token in double quotation marks may hold spaces; a quotation mark anywhere else
// is refused, so that no file name can change what a command does.
MciParse ParseMciCommand(std::string_view text);

// ASCII lower case, for comparing keywords and aliases.
std::string MciLower(std::string_view text);

}  // namespace kt::gtk
