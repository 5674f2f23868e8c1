/*
 * Turns one command string into an MciParse without touching a device. Tokenize splits the whole
 * text first, so a quoting fault is reported ahead of a wrong verb or keyword. ParseMciCommand
 * then takes the verb, the name after it and the remaining words from left to right, stopping at
 * the first fault; parameters that were left out are noticed last.
 */
#include "platform/linux/gstreamer/mci_command.h"

#include <optional>
#include <vector>

namespace kt::gtk {
namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Splits on blanks; a token that begins with a quotation mark runs to the next one, which
// must end the token.
uint32_t Tokenize(std::string_view text, std::vector<std::string>& tokens) {
  std::size_t i = 0;
  while (i < text.size()) {
    if (IsBlank(text[i])) {
      ++i;
      continue;
    }
    std::string token;
    if (text[i] == '"') {
      std::size_t close = text.find('"', i + 1);
      if (close == std::string_view::npos) {
        return mci::kNoClosingQuote;
      }
      if (close + 1 < text.size() && !IsBlank(text[close + 1])) {
        return mci::kExtraCharacters;
      }
      // An empty pair of quotation marks still yields a token, an empty one, which ParseMciCommand
      // refuses as a name, alias or type.
      token = std::string(text.substr(i + 1, close - i - 1));
      i = close + 1;
    } else {
      while (i < text.size() && !IsBlank(text[i])) {
        if (text[i] == '"') {
          return mci::kExtraCharacters;
        }
        token += text[i++];
      }
    }
    tokens.push_back(std::move(token));
  }
  return mci::kOk;
}

std::optional<MciVerb> VerbOf(const std::string& word) {
  static constexpr struct {
    std::string_view name;
    MciVerb verb;
  } kVerbs[] = {{"open", MciVerb::kOpen},    {"close", MciVerb::kClose}, {"play", MciVerb::kPlay},
                {"pause", MciVerb::kPause},  {"stop", MciVerb::kStop},   {"seek", MciVerb::kSeek},
                {"status", MciVerb::kStatus}};
  for (const auto& entry : kVerbs) {
    if (word == entry.name) {
      return entry.verb;
    }
  }
  return std::nullopt;
}

// A whole number of milliseconds; negative numbers are out of range, as on Windows.
uint32_t ParseMilliseconds(const std::string& text, int64_t& ms) {
  std::size_t start = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
  // Catches both an empty text and a lone sign, so text[0] exists further down.
  if (start == text.size()) {
    return mci::kBadInteger;
  }
  int64_t value = 0;
  for (std::size_t i = start; i < text.size(); ++i) {
    if (text[i] < '0' || text[i] > '9') {
      return mci::kBadInteger;
    }
    // Tested before multiplying, so that value * 10 + 9 still fits in int64_t. The few numbers
    // from 9223372036854775800 up to INT64_MAX are refused as well.
    if (value > (INT64_MAX - 9) / 10) {
      return mci::kOutOfRange;
    }
    value = value * 10 + (text[i] - '0');
  }
  // "-0" passes as 0, while "-5" is out of range rather than a bad integer.
  if (text[0] == '-' && value != 0) {
    return mci::kOutOfRange;
  }
  ms = value;
  return mci::kOk;
}

}  // namespace

// Bytes outside A to Z stay as they are whatever the locale, so UTF-8 names remain intact but
// accented capitals do not match their small letters.
std::string MciLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') {
      c = static_cast<char>(c - 'A' + 'a');
    }
  }
  return lower;
}

MciParse ParseMciCommand(std::string_view text) {
  MciParse parse;
  std::vector<std::string> tokens;
  parse.error = Tokenize(text, tokens);
  if (parse.error != mci::kOk) {
    return parse;
  }
  if (tokens.empty()) {
    parse.error = mci::kMissingCommandString;
    return parse;
  }
  std::optional<MciVerb> verb = VerbOf(MciLower(tokens[0]));
  if (!verb) {
    parse.error = mci::kUnrecognizedCommand;
    return parse;
  }
  // A reference into the result, so the verb and name survive a later error.
  // GstMediaApi::SendCommand relies on this: for "status foo colour" it answers kInvalidDeviceName
  // if foo is not open, and kUnrecognizedKeyword otherwise.
  MciCommand& command = parse.command;
  command.verb = *verb;
  if (tokens.size() < 2 || tokens[1].empty()) {
    parse.error = mci::kMissingDeviceName;
    return parse;
  }
  if (command.verb == MciVerb::kOpen) {
    command.file = tokens[1];
  } else {
    command.device = tokens[1];
  }

  bool have_alias = false;
  bool have_type = false;
  bool have_item = false;
  bool have_to = false;
  for (std::size_t i = 2; i < tokens.size(); ++i) {
    std::string word = MciLower(tokens[i]);
    bool has_value = i + 1 < tokens.size();
    if (word == "wait") {
      if (command.wait) {
        parse.error = mci::kDuplicateFlags;
        return parse;
      }
      command.wait = true;
    } else if (command.verb == MciVerb::kOpen && (word == "alias" || word == "type")) {
      bool& seen = word == "alias" ? have_alias : have_type;
      if (seen) {
        parse.error = mci::kDuplicateFlags;
        return parse;
      }
      if (!has_value || tokens[i + 1].empty()) {
        parse.error = mci::kMissingStringArgument;
        return parse;
      }
      // The value is consumed together with its keyword, so in "alias wait" the second word is a
      // name and does not set the wait flag.
      seen = true;
      (word == "alias" ? command.device : command.type) = tokens[++i];
    } else if (command.verb == MciVerb::kSeek && word == "to") {
      if (have_to) {
        parse.error = mci::kDuplicateFlags;
        return parse;
      }
      have_to = true;
      if (!has_value) {
        parse.error = mci::kBadInteger;
        return parse;
      }
      std::string value = MciLower(tokens[++i]);
      if (value == "start") {
        command.seek_target = MciSeekTarget::kStart;
      } else if (value == "end") {
        command.seek_target = MciSeekTarget::kEnd;
      } else {
        // seek_target keeps its default, kPosition, so "to 1500" leaves the target in seek_ms.
        parse.error = ParseMilliseconds(value, command.seek_ms);
        if (parse.error != mci::kOk) {
          return parse;
        }
      }
    } else if (command.verb == MciVerb::kStatus && !have_item &&
               (word == "mode" || word == "length" || word == "position")) {
      have_item = true;
      command.item = word == "mode"     ? MciStatusItem::kMode
                     : word == "length" ? MciStatusItem::kLength
                                        : MciStatusItem::kPosition;
    } else {
      // A second status item also ends here, since have_item is already set: "status foo mode
      // length" is an unrecognized keyword, not a duplicate flag.
      parse.error = mci::kUnrecognizedKeyword;
      return parse;
    }
  }

  if (command.verb == MciVerb::kOpen) {
    if (!have_type) {
      parse.error = mci::kDeviceTypeRequired;
      return parse;
    }
    if (!have_alias) {
      // Without an alias, later commands must name the device by the file exactly as written here,
      // apart from ASCII letter case.
      command.device = command.file;
    }
  }
  if ((command.verb == MciVerb::kSeek && !have_to) ||
      (command.verb == MciVerb::kStatus && !have_item)) {
    parse.error = mci::kMissingParameter;
  }
  return parse;
}

}  // namespace kt::gtk
