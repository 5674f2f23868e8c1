/*
 * Feeds MCI command strings to ParseMciCommand and checks either the parts it returns or the error
 * number. Accepted strings are checked for kOk before most of their fields are read, while refused
 * ones are compared by error alone. The tests share no state, and each call stands by itself.
 */
#include "platform/linux/gstreamer/mci_command.h"

#include <gtest/gtest.h>

#include <string>

namespace kt::gtk {
namespace {

TEST(ParseMciCommand, TakesApartThePlayersOpen) {
  // The quoted path must come back without its quotes and with its space and non-ASCII characters
  // intact. Keywords match in either case, but values such as Sequencer keep their spelling.
  MciParse parse =
      ParseMciCommand("Open \"/home/u/My Music/提示 音.mid\" ALIAS mid42 TYPE Sequencer wait");
  ASSERT_EQ(parse.error, mci::kOk);
  EXPECT_EQ(parse.command.verb, MciVerb::kOpen);
  EXPECT_EQ(parse.command.file, "/home/u/My Music/提示 音.mid");
  EXPECT_EQ(parse.command.device, "mid42");
  EXPECT_EQ(parse.command.type, "Sequencer");
  EXPECT_TRUE(parse.command.wait);

  parse = ParseMciCommand("open /tmp/a.wav type waveaudio");
  ASSERT_EQ(parse.error, mci::kOk);
  EXPECT_EQ(parse.command.device, "/tmp/a.wav");  // With no alias the file names the device.
  EXPECT_FALSE(parse.command.wait);
}

TEST(ParseMciCommand, TakesApartTheDeviceCommands) {
  struct Case {
    const char* text;
    MciVerb verb;
    bool wait;
  };
  // Tabs and runs of spaces separate words, and spaces at either end are ignored, so "  stop
  // wav7  " gives kStop for wav7.
  const Case cases[] = {
      {"Close wav7", MciVerb::kClose, false},   {"Play wav7", MciVerb::kPlay, false},
      {"Play wav7 wait", MciVerb::kPlay, true}, {"PAUSE WAV7", MciVerb::kPause, false},
      {"Stop\twav7", MciVerb::kStop, false},    {"  stop   wav7  ", MciVerb::kStop, false},
  };
  for (const Case& c : cases) {
    MciParse parse = ParseMciCommand(c.text);
    ASSERT_EQ(parse.error, mci::kOk) << c.text;
    EXPECT_EQ(parse.command.verb, c.verb) << c.text;
    // Lowered here so that the WAV7 row can share one expected name; the row does not settle which
    // case the parser returns.
    EXPECT_EQ(MciLower(parse.command.device), "wav7") << c.text;
    EXPECT_EQ(parse.command.wait, c.wait) << c.text;
  }
}

TEST(ParseMciCommand, ReadsSeekTargetsAndStatusItems) {
  MciParse parse = ParseMciCommand("Seek wav7 to 1500");
  ASSERT_EQ(parse.error, mci::kOk);
  EXPECT_EQ(parse.command.seek_target, MciSeekTarget::kPosition);
  EXPECT_EQ(parse.command.seek_ms, 1500);
  EXPECT_EQ(ParseMciCommand("seek wav7 to START").command.seek_target, MciSeekTarget::kStart);
  EXPECT_EQ(ParseMciCommand("seek wav7 to end").command.seek_target, MciSeekTarget::kEnd);
  // A minus sign alone is no error: -0 is accepted as 0, while -5 is out of range in the table
  // below.
  EXPECT_EQ(ParseMciCommand("Seek wav7 to -0").command.seek_ms, 0);

  EXPECT_EQ(ParseMciCommand("Status wav7 mode").command.item, MciStatusItem::kMode);
  EXPECT_EQ(ParseMciCommand("Status wav7 LENGTH").command.item, MciStatusItem::kLength);
  EXPECT_EQ(ParseMciCommand("Status wav7 position wait").command.item, MciStatusItem::kPosition);
}

TEST(ParseMciCommand, RefusesEverythingElseWithTheSystemsNumbers) {
  struct Case {
    const char* text;
    uint32_t error;
  };
  // Neighbouring rows mark where one error gives way to another. "Seek wav7" lacks a parameter,
  // but once "to" is there, the absent number is a bad integer. 12abc is no integer either,
  // whereas the long run of nines is one, too large to hold. In the last two rows the quote after
  // /x.mid or /x.wav closes the file name; the leftover mid" then fails for a quote inside a word,
  // and "wav", being properly quoted, fails as an unknown keyword.
  const Case cases[] = {
      {"", mci::kMissingCommandString},
      {"   ", mci::kMissingCommandString},
      {"Frobnicate wav7", mci::kUnrecognizedCommand},
      {"Record wav7", mci::kUnrecognizedCommand},
      {"Play", mci::kMissingDeviceName},
      {"Play \"\"", mci::kMissingDeviceName},
      {"Play wav7 from 10", mci::kUnrecognizedKeyword},
      {"Play wav7 wait wait", mci::kDuplicateFlags},
      {"Close wav7 alias x", mci::kUnrecognizedKeyword},
      {"Status wav7", mci::kMissingParameter},
      {"Status wav7 volume", mci::kUnrecognizedKeyword},
      {"Status wav7 mode length", mci::kUnrecognizedKeyword},
      {"Seek wav7", mci::kMissingParameter},
      {"Seek wav7 to", mci::kBadInteger},
      {"Seek wav7 to 1.5", mci::kBadInteger},
      {"Seek wav7 to 12abc", mci::kBadInteger},
      {"Seek wav7 to -5", mci::kOutOfRange},
      {"Seek wav7 to 99999999999999999999999", mci::kOutOfRange},
      {"Seek wav7 to 5 to 6", mci::kDuplicateFlags},
      {"Open /a.wav ALIAS wav7 wait", mci::kDeviceTypeRequired},
      {"Open /a.wav ALIAS", mci::kMissingStringArgument},
      {"Open /a.wav ALIAS a ALIAS b TYPE Waveaudio", mci::kDuplicateFlags},
      {"Open /a.wav ALIAS a TYPE Waveaudio shareable", mci::kUnrecognizedKeyword},
      {"Open \"/a b.wav ALIAS a TYPE Waveaudio", mci::kNoClosingQuote},
      {"Open \"/say \"hi\".wav\" ALIAS a TYPE Waveaudio", mci::kExtraCharacters},
      {"Open /a\"b.wav ALIAS a TYPE Waveaudio", mci::kExtraCharacters},
      // A name that tries to end the file early and name another device is refused whole.
      {"Open \"/x.mid\" ALIAS zz TYPE Sequencer wait mid\" ALIAS mid7 TYPE Sequencer wait",
       mci::kExtraCharacters},
      {"Open \"/x.wav\" ALIAS zz TYPE Waveaudio \"wav\" ALIAS wav7 TYPE Waveaudio wait",
       mci::kUnrecognizedKeyword},
  };
  for (const Case& c : cases) {
    // EXPECT lets the loop go on, so one run reports every row that differs.
    EXPECT_EQ(ParseMciCommand(c.text).error, c.error) << c.text;
  }
}

}  // namespace
}  // namespace kt::gtk
