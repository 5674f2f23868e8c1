/*
 * Checks the command strings that cMPlayer sends to a media interface, using a fake that records
 * them and answers from a table keyed by the exact command text. A file name leads to an Open
 * command that gives the device an alias, the file's ending followed by the current minute, and
 * later commands name that alias. Without an alias, play, pause, stop, close and the queries send
 * nothing, while a seek is still sent. SetFilename closes the earlier device, opens the new one
 * and keeps the name; mmClose drops both alias and name. A canned reply must be in the table
 * before the command it answers is sent.
 */
#include "dialogs/c_mplayer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fakes/recording_media_api.h"
#include "test_case_name.h"

namespace kt {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// One file name, the minute the fake clock shows and the exact command that must come out. The
// minute becomes the number at the end of the alias.
struct OpenCase {
  std::string file;
  int minute;
  std::string expected;  // "" when nothing is to be sent.
};

class cMPlayerOpenTest : public testing::TestWithParam<OpenCase> {};

TEST_P(cMPlayerOpenTest, SendsOneOpenCommandOrNothing) {
  RecordingMediaApi media;
  media.minute = GetParam().minute;
  cMPlayer player(media);
  player.mmOpen(GetParam().file);
  if (GetParam().expected.empty()) {
    EXPECT_THAT(media.Commands(), IsEmpty());
  } else {
    ASSERT_EQ(media.sent.size(), 1u);
    EXPECT_EQ(media.sent[0].command, GetParam().expected);
    // A capacity of 0 means that Open asks for no reply text, unlike the status queries further
    // down, which ask for 255.
    EXPECT_EQ(media.sent[0].reply_capacity, 0u);
  }
}

// The ending picks the device type without regard to case, but the alias keeps the case as
// written: tune.Mid at minute 59 gives Mid59 with the Sequencer type. A path with a space is put
// in quotes and one without is not. The ending must match as a whole, so ding.wave and av open
// nothing, yet no dot is needed: the bare name wav is taken as an ending and gives wav12.
INSTANTIATE_TEST_SUITE_P(
    Endings,
    cMPlayerOpenTest,
    testing::Values(OpenCase{"C:\\My Music\\tune.mid", 42,
                             "Open \"C:\\My Music\\tune.mid\" ALIAS mid42 TYPE Sequencer wait"},
                    OpenCase{"C:\\Sounds\\ding.wav", 7,
                             "Open C:\\Sounds\\ding.wav ALIAS wav7 TYPE Waveaudio wait"},
                    OpenCase{"/home/u/clip.AVI", 0,
                             "Open /home/u/clip.AVI ALIAS AVI0 TYPE AviVideo wait"},
                    OpenCase{"tune.Mid", 59, "Open tune.Mid ALIAS Mid59 TYPE Sequencer wait"},
                    OpenCase{"/音乐/提示 音.WaV", 3,
                             "Open \"/音乐/提示 音.WaV\" ALIAS WaV3 TYPE Waveaudio wait"},
                    OpenCase{"song.mp3", 7, ""},
                    OpenCase{"ding.wave", 7, ""},
                    OpenCase{"av", 7, ""},
                    OpenCase{"", 7, ""},
                    OpenCase{"wav", 12, "Open wav ALIAS wav12 TYPE Waveaudio wait"}),
    [](const testing::TestParamInfo<OpenCase>& param_info) {
      // GoogleTest wants unique test names made of plain letters and digits, while these paths
      // hold slashes, spaces and Chinese text and one is empty, so the index is handed over along
      // with the path.
      return TestCaseName(param_info.param.file, param_info.index);
    });

TEST(cMPlayerTest, AliasIsTheEndingAsWrittenAndTheMinute) {
  RecordingMediaApi media;
  media.minute = 7;
  cMPlayer player(media);
  player.SetFilename("/tmp/chime.wav");
  player.mmPlay();
  player.mmPause();
  player.mmStop();
  // Waiting is switched on after the first Play, so the same call is seen in both forms. The flag
  // adds "wait" to Play but not to Close, and Open carries it even while the flag is unset.
  player.SetWait(true);
  player.mmPlay();
  player.mmClose();
  EXPECT_THAT(media.Commands(),
              ElementsAre("Open /tmp/chime.wav ALIAS wav7 TYPE Waveaudio wait", "Play wav7",
                          "Pause wav7", "Stop wav7", "Play wav7 wait", "Close wav7"));
}

// An ending that is not recognised leaves the alias empty, so there is no device to talk to. The
// name still stays readable, even after mmClose, because closing without a device changes nothing.
TEST(cMPlayerTest, UnknownEndingOpensNothingButKeepsTheName) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.SetFilename("D:\\music\\song.mp3");
  EXPECT_EQ(player.Filename(), "D:\\music\\song.mp3");
  EXPECT_EQ(player.Status(), "");
  // With no alias, Length and Position answer 0 without asking the device, as the empty command
  // list below confirms.
  EXPECT_EQ(player.Length(), 0.0f);
  EXPECT_EQ(player.Position(), 0.0f);
  player.mmPlay();
  player.mmPause();
  player.mmStop();
  player.mmClose();
  EXPECT_THAT(media.Commands(), IsEmpty());
  EXPECT_EQ(player.Filename(), "D:\\music\\song.mp3");
}

TEST(cMPlayerTest, CloseEmptiesFilenameAndSendsOnlyOnce) {
  RecordingMediaApi media;
  media.minute = 30;
  cMPlayer player(media);
  player.SetFilename("a.mid");
  EXPECT_EQ(player.Filename(), "a.mid");
  player.mmClose();
  EXPECT_EQ(player.Filename(), "");
  // The first close emptied the alias, so this second one and the Play after it find no device and
  // send nothing.
  player.mmClose();
  player.mmPlay();
  EXPECT_EQ(player.Status(), "");
  EXPECT_THAT(media.Commands(),
              ElementsAre("Open a.mid ALIAS mid30 TYPE Sequencer wait", "Close mid30"));
}

TEST(cMPlayerTest, AssigningAnotherFileClosesTheFirstAndKeepsTheNewName) {
  RecordingMediaApi media;
  media.minute = 5;
  cMPlayer player(media);
  player.SetFilename("one.wav");
  player.SetFilename("two.wav");
  EXPECT_EQ(player.Filename(), "two.wav");
  // The same ending in the same minute gives the same alias; the first device is closed.
  EXPECT_THAT(media.Commands(),
              ElementsAre("Open one.wav ALIAS wav5 TYPE Waveaudio wait", "Close wav5",
                          "Open two.wav ALIAS wav5 TYPE Waveaudio wait"));
  // The new name comes from the object itself, and closing the earlier device empties the stored
  // name along the way. The name must survive that and be there at the end.
  player.SetFilename(player.Filename());
  EXPECT_EQ(player.Filename(), "two.wav");
}

TEST(cMPlayerTest, OpeningDirectlyAfterAnAssignmentEmptiesFilename) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.SetFilename("one.wav");
  // mmOpen closes the device of one.wav, which empties the name, and does not store a new one;
  // storing is the work of SetFilename. The new alias is in force all the same, as the Play to
  // mid0 shows.
  player.mmOpen("two.mid");
  EXPECT_EQ(player.Filename(), "");
  player.mmPlay();
  EXPECT_EQ(media.Commands().back(), "Play mid0");
}

TEST(cMPlayerTest, FailedOpenStillKeepsTheAlias) {
  RecordingMediaApi media;
  media.minute = 7;
  // The nonzero first number marks the command as failed. The player keeps the alias anyway, so a
  // later Play is sent to a device that never opened.
  media.replies["Open /gone.wav ALIAS wav7 TYPE Waveaudio wait"] = {275, ""};
  cMPlayer player(media);
  player.SetFilename("/gone.wav");
  player.mmPlay();
  EXPECT_EQ(media.Commands().back(), "Play wav7");
}

// A seek target and the text it must become in the command.
struct SeekCase {
  float position;
  std::string expected;
};

class cMPlayerSeekTest : public testing::TestWithParam<SeekCase> {};

// mmSeek and SetPosition get the same number and must send the same command, which is why the
// expected Seek line stands there twice.
TEST_P(cMPlayerSeekTest, WritesTheNumberWithoutLeadingSpace) {
  RecordingMediaApi media;
  media.minute = 9;
  cMPlayer player(media);
  player.SetFilename("x.wav");
  player.mmSeek(GetParam().position);
  player.SetPosition(GetParam().position);
  EXPECT_THAT(media.Commands(), ElementsAre("Open x.wav ALIAS wav9 TYPE Waveaudio wait",
                                            "Seek wav9 to " + GetParam().expected,
                                            "Seek wav9 to " + GetParam().expected));
}

// The values are exact in a float, so the expected text involves no rounding. Whole numbers come
// out without a decimal point, and minus zero loses its sign.
INSTANTIATE_TEST_SUITE_P(Numbers,
                         cMPlayerSeekTest,
                         testing::Values(SeekCase{1500.0f, "1500"},
                                         SeekCase{0.0f, "0"},
                                         SeekCase{-0.0f, "0"},
                                         SeekCase{1.5f, "1.5"},
                                         SeekCase{0.25f, "0.25"},
                                         SeekCase{123456.0f, "123456"},
                                         SeekCase{-40.0f, "-40"}),
                         [](const testing::TestParamInfo<SeekCase>& param_info) {
                           // -0 is written "0"; its name keeps the sign.
                           const bool negative = std::signbit(param_info.param.position);
                           // Both 0 and -0 expect the text "0", so the sign is put back for the
                           // name of the second. The test on "0" keeps -40, whose text has its
                           // sign already, from getting two.
                           return TestCaseName(
                               (negative && param_info.param.expected == "0" ? "-" : "") +
                                   param_info.param.expected,
                               param_info.index);
                         });

TEST(cMPlayerTest, SeekIsSentEvenWithNoDeviceOpen) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.mmSeek(250.0f);
  // The alias is empty, which leaves two spaces between "Seek" and "to". Unlike Play or Close, a
  // seek does not check for a device first.
  EXPECT_THAT(media.Commands(), ElementsAre("Seek  to 250"));
}

TEST(cMPlayerTest, QueriesAskForAReplyOf255Characters) {
  RecordingMediaApi media;
  media.minute = 1;
  cMPlayer player(media);
  player.SetFilename("x.mid");
  media.replies["Status mid1 mode"] = {0, "playing"};
  EXPECT_EQ(player.Status(), "playing");
  player.Length();
  player.Position();
  ASSERT_EQ(media.sent.size(), 4u);
  EXPECT_EQ(media.sent[1].command, "Status mid1 mode");
  EXPECT_EQ(media.sent[2].command, "Status mid1 length");
  EXPECT_EQ(media.sent[3].command, "Status mid1 position");
  // Starts at 1 because the first command is the Open, which asks for no reply.
  for (std::size_t i = 1; i < media.sent.size(); ++i) {
    EXPECT_EQ(media.sent[i].reply_capacity, 255u);
  }
}

TEST(cMPlayerTest, StatusEndsAtTheFirstNul) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.SetFilename("x.wav");
  // The explicit length of 11 keeps the NUL and the four letters after it; without it the string
  // would end at "paused" and the test would show nothing.
  media.replies["Status wav0 mode"] = {0, std::string("paused\0ying", 11)};
  EXPECT_EQ(player.Status(), "paused");
}

// A device's reply and the number that must be read from it.
struct NumberCase {
  std::string reply;
  float expected;
};

class cMPlayerReplyTest : public testing::TestWithParam<NumberCase> {};

TEST_P(cMPlayerReplyTest, LengthAndPositionReadTheLeadingNumber) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.SetFilename("x.wav");
  // Both queries get the same reply, so Length and Position are held to the same reading rules.
  media.replies["Status wav0 length"] = {0, GetParam().reply};
  media.replies["Status wav0 position"] = {0, GetParam().reply};
  EXPECT_FLOAT_EQ(player.Length(), GetParam().expected);
  EXPECT_FLOAT_EQ(player.Position(), GetParam().expected);
}

// Reading starts at the first character, takes digits and one decimal point, and stops at anything
// else: 350ms gives 350, and 1.2.3 stops at its second point and gives 1.2. A leading space or
// minus sign stops it at once, so both give 0, as does a point without digits.
INSTANTIATE_TEST_SUITE_P(Replies,
                         cMPlayerReplyTest,
                         testing::Values(NumberCase{"2000", 2000.0f},
                                         NumberCase{"1234.5", 1234.5f},
                                         NumberCase{"12.", 12.0f},
                                         NumberCase{".5", 0.5f},
                                         NumberCase{"350ms", 350.0f},
                                         NumberCase{"1.2.3", 1.2f},
                                         NumberCase{std::string("42\0 7", 5), 42.0f},
                                         NumberCase{"", 0.0f},
                                         NumberCase{"stopped", 0.0f},
                                         NumberCase{" 12", 0.0f},
                                         NumberCase{"-12", 0.0f},
                                         NumberCase{".", 0.0f}),
                         [](const testing::TestParamInfo<NumberCase>& param_info) {
                           return TestCaseName(param_info.param.reply, param_info.index);
                         });

TEST(cMPlayerTest, FailingQueriesReadAsZeroOrTheirText) {
  RecordingMediaApi media;
  cMPlayer player(media);
  player.SetFilename("x.wav");
  // The query fails with an error number and no text. Neither call passes the number on: Length
  // reads the empty text as 0 and Status returns it as it is.
  media.replies["Status wav0 length"] = {263, ""};
  media.replies["Status wav0 mode"] = {263, ""};
  EXPECT_EQ(player.Length(), 0.0f);
  EXPECT_EQ(player.Status(), "");
}

}  // namespace
}  // namespace kt
