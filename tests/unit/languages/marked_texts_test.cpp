// The neutral code's marked texts reach the installed catalogue, with their placeholders
// filled in the translated pattern.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "core/command_line.h"
#include "core/mdl_sovane.h"
#include "core/ticks.h"
#include "dialogs/dialog_text.h"
#include "platform/text_catalogue.h"

namespace kt {
namespace {

// A catalogue of a few texts, in a language whose patterns put the value elsewhere.
class TableCatalogue : public TextCatalogue {
 public:
  // A text without an entry comes back as the caller's own pointer. A translated one points into
  // texts_, so it is valid only while this catalogue lives.
  const char* Lookup(const char* source) const override {
    const auto found = texts_.find(source);
    return found == texts_.end() ? source : found->second.c_str();
  }
  const char* LookupPlural(const char* singular,
                           const char* plural,
                           unsigned long count) const override {
    // The table has one row for each form, told apart by a suffix: "%d秒钟" with count 1 looks up
    // "%d秒钟#1", any other count "%d秒钟#n".
    const auto found = texts_.find(std::string(singular) + (count == 1 ? "#1" : "#n"));
    return found == texts_.end() ? (count == 1 ? singular : plural) : found->second.c_str();
  }

 private:
  std::map<std::string, std::string> texts_{
      {"%d分钟#1", "one minute"},
      {"%d分钟#n", "%d minutes"},
      {"%d秒钟#1", "%d second"},
      {"%d秒钟#n", "%d seconds"},
      {"连续工作了%s，您休息一下吧～", "After %s of work: a break"},
      {"所有", "All pictures"},
      {"位图文件", "位图"},
      {"unknown argument '%s'", "argument '%s' unknown"},
  };
};

class MarkedTextsTest : public testing::Test {
 protected:
  void SetUp() override { InstallTextCatalogue(&catalogue_); }
  // The installed catalogue is shared by the whole program, so it must be taken out before the
  // member it points at is destroyed with the fixture.
  void TearDown() override { InstallTextCatalogue(nullptr); }

  TableCatalogue catalogue_;
};

TEST_F(MarkedTextsTest, TimeTextsTakeTheFormOfTheirCount) {
  EXPECT_EQ(WorkTimeText(61 * 60 * kTicksPerSecond), "61 minutes");
  // 90 seconds are 1.5 minutes, shown as 2, so the plural row is used and not "one minute".
  EXPECT_EQ(WorkTimeText(90 * kTicksPerSecond), "2 minutes");
  EXPECT_EQ(WorkTimeText(30 * kTicksPerSecond), "30 seconds");
  EXPECT_EQ(WorkTimeText(kTicksPerSecond), "1 second");
}

TEST_F(MarkedTextsTest, TipsFillTheTimeIntoTheTranslatedPattern) {
  EXPECT_EQ(TipsFor("45 minutes"), "After 45 minutes of work: a break");
  // The demonstration is told by its translated time text.
  EXPECT_EQ(TipsFor("1 second"), std::string(mdlSovane::kDemoTips));
}

TEST_F(MarkedTextsTest, FilterNamesAreTranslatedAndPatternsKept) {
  // Only the name before the bracket is looked up. "所有" becomes "All pictures" and gains a space
  // before the bracket; "位图" gets none, and "GIF图像", which is not in the table, stays as it was.
  EXPECT_EQ(
      TranslateFilterNames("所有(*.jpg;*.png)|*.jpg;*.png|位图文件(*.bmp)|*.bmp|GIF图像(*.gif)|"
                           "*.gif"),
      "All pictures (*.jpg;*.png)|*.jpg;*.png|位图(*.bmp)|*.bmp|GIF图像(*.gif)|*.gif");
}

TEST_F(MarkedTextsTest, CommandLineComplaintIsTranslated) {
  const CommandLineReply reply = ReadCommandLine({"--bogus"}, "korvel-tavio");
  // Only the first line is compared. The program name stands in front of the translated pattern
  // and is not part of the key.
  EXPECT_EQ(reply.standard_error.substr(0, reply.standard_error.find('\n')),
            "korvel-tavio: argument '--bogus' unknown");
}

TEST(UntranslatedTextsTest, WithNoCatalogueTheSourceTextsShow) {
  InstallTextCatalogue(nullptr);
  EXPECT_EQ(WorkTimeText(45 * 60 * kTicksPerSecond), "45分钟");
  EXPECT_EQ(WorkTimeText(kTicksPerSecond), "1秒钟");
  EXPECT_EQ(TipsFor("45分钟"), "连续工作了45分钟，您休息一下吧～");
  // The demonstration text is recognised here by the untranslated time, as it was by "1 second"
  // under the table catalogue.
  EXPECT_EQ(TipsFor(DemoTimeText()), std::string(mdlSovane::kDemoTips));
  EXPECT_EQ(TranslateFilterNames("所有(*.jpg)|*.jpg"), "所有(*.jpg)|*.jpg");
}

}  // namespace
}  // namespace kt
