/*
 * Checks how a stored, bar-separated list of picture paths becomes the pictures shown rest after
 * rest. The first two tests call the splitter and the rotation directly; the others run the whole
 * program over fakes and read the picture off the main form. The stored TavioClips text passes
 * through the rotation, which keeps its list once it has loaded one, to imAid, where an empty
 * path, a missing file or an undecodable one comes out as the chart. Order matters in the program
 * tests, since the end of a rest moves a loaded rotation on by one entry.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/clip_list.h"
#include "core/picture_rotation.h"
#include "fakes/app_harness.h"
#include "fakes/memory_product_settings.h"

namespace kt {
namespace {

using fakes::AppHarness;
using fakes::FakeImageApi;
using fakes::PictureName;

TEST(PictureRotationTest, TheListSplitsAtEveryBarAndEndsWithTheChart) {
  // An extra "0" is appended whatever the text holds, so "|0" splits into "" and "0" and then
  // gains a second "0". An empty text still gives two entries, not none.
  const std::pair<const char*, std::vector<std::string>> cases[] = {
      {"", {"", "0"}},
      {"/p/a.jpg", {"/p/a.jpg", "0"}},
      {"/p/a.jpg||/p/b.png|", {"/p/a.jpg", "", "/p/b.png", "", "0"}},
      {"|0", {"", "0", "0"}},
  };
  for (const auto& [text, entries] : cases) {
    EXPECT_EQ(SplitClipList(text), entries) << text;
  }
}

TEST(PictureRotationTest, EntriesComeInTurnAndTheChartEntryIsAnEmptyPath) {
  fakes::MemoryProductSettings settings;
  settings.Set("TavioClips", std::string("/p/a.jpg|0|/p/b.png"));
  PictureRotation rotation;
  std::vector<std::string> shown;
  for (int i = 0; i < 5; ++i) {
    const std::optional<std::string> clip = rotation.NextClip(settings);
    ASSERT_TRUE(clip.has_value());
    shown.push_back(*clip);
  }
  // The list splits into four entries: a.jpg, 0, b.png and the appended 0. Both zeros come back as
  // "", and the fifth call wraps round to a.jpg.
  EXPECT_EQ(shown, (std::vector<std::string>{"/p/a.jpg", "", "/p/b.png", "", "/p/a.jpg"}));
  EXPECT_EQ(settings.reads("TavioClips"), 1) << "a loaded list is kept for the run";
  PictureRotation without_list;
  fakes::MemoryProductSettings nothing_stored;
  // No list at all is nullopt, which a caller can tell apart from the empty string that stands for
  // the chart.
  EXPECT_EQ(without_list.NextClip(nothing_stored), std::nullopt);
  EXPECT_EQ(without_list.ClipCount, 0);
}

// What imAid shows at the next rests, after each work period that follows a rest's end.
std::vector<std::string> ShownAfterRests(AppHarness& h, int rests) {
  std::vector<std::string> shown;
  for (int i = 0; i < rests; ++i) {
    // Ending a rest is what picks the next picture, so calling EaseHide directly gives one step of
    // the rotation without running the ticks between.
    h.core().EaseHide(0, KeepLengths::kNo);
    shown.push_back(PictureName(h.main().imAid.GetPicture().data()));
  }
  return shown;
}

TEST(PictureRotationTest, RotationOrders) {
  struct Case {
    const char* name;
    const char* stored;  // nullptr: nothing stored
    std::vector<std::string> existing;
    std::vector<std::string> shown;
  };
  const std::string chart = "imAid";
  const Case cases[] = {
      {"no custom pictures", nullptr, {}, {chart, chart, chart}},
      {"an empty list", "", {}, {chart, chart, chart}},
      {"one path", "/p/one.jpg", {"/p/one.jpg"}, {"/p/one.jpg", chart, "/p/one.jpg", chart}},
      {"two paths, the second missing",
       "/p/a.jpg|/p/b.gif",
       {"/p/a.jpg"},
       {"/p/a.jpg", chart, chart, "/p/a.jpg", chart, chart}},
      {"a bar at the end adds an empty entry",
       "/p/a.jpg|",
       {"/p/a.jpg"},
       {"/p/a.jpg", chart, chart, "/p/a.jpg"}},
      {"two bars in a row add an empty entry",
       "/p/a.jpg||/p/b.png",
       {"/p/a.jpg", "/p/b.png"},
       {"/p/a.jpg", chart, "/p/b.png", chart, "/p/a.jpg"}},
      {"a bar at the start adds an empty entry",
       "|/p/a.jpg",
       {"/p/a.jpg"},
       {chart, "/p/a.jpg", chart, chart}},
      {"an entry 0 is the chart",
       "/p/a.jpg|0|/p/b.png",
       {"/p/a.jpg", "/p/b.png"},
       {"/p/a.jpg", chart, "/p/b.png", chart, "/p/a.jpg"}},
  };
  // Each case gets a fresh harness because a loaded rotation keeps both its list and its position.
  // For "/p/a.jpg|" the entries are a.jpg, "" and 0, so the chart comes twice before a.jpg
  // returns.
  for (const auto& c : cases) {
    AppHarness h;
    if (c.stored != nullptr) {
      h.settings.Set("TavioClips", std::string(c.stored));
    }
    for (const auto& path : c.existing) {
      h.images.AddFile(path);
    }
    h.Start();
    // The chart is up before any rest has ended, even when the first entry is a picture.
    EXPECT_EQ(PictureName(h.main().imAid.GetPicture().data()), chart) << c.name;
    EXPECT_EQ(ShownAfterRests(h, static_cast<int>(c.shown.size())), c.shown) << c.name;
  }
}

TEST(PictureRotationTest, WithoutPicturesTheSettingIsReadAgainAfterEveryRest) {
  AppHarness h;
  h.Start();
  ShownAfterRests(h, 3);
  // A rotation with no entries looks at the setting again each time, hence one read for each of
  // the three rests.
  EXPECT_EQ(h.settings.reads("TavioClips"), 3);
  EXPECT_EQ(h.core().Clips.ClipCount, 0);
  // A list stored later is found at the next rest's end.
  h.settings.Set("TavioClips", std::string("/p/a.jpg"));
  h.images.AddFile("/p/a.jpg");
  EXPECT_EQ(ShownAfterRests(h, 2), (std::vector<std::string>{"/p/a.jpg", "imAid"}));
}

TEST(PictureRotationTest, ListSetOnThePanelBeforeTheFirstRestBeginsWithItsSecondEntry) {
  AppHarness h;
  h.images.AddFile("/p/a.jpg");
  h.Start();
  h.core().SetClipList("/p/a.jpg");
  // The entries are a.jpg and 0. Setting the list in a running program puts the rotation past the
  // first of them, so the chart comes first and a.jpg only after it wraps.
  EXPECT_EQ(ShownAfterRests(h, 3), (std::vector<std::string>{"imAid", "/p/a.jpg", "imAid"}));
}

TEST(PictureRotationTest, ALoadedRotationKeepsItsListForTheRun) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("/p/a.jpg"));
  h.images.AddFile("/p/a.jpg");
  h.images.AddFile("/p/b.jpg");
  h.Start();
  ShownAfterRests(h, 1);
  h.core().SetClipList("/p/b.jpg");
  ASSERT_EQ(h.settings.writes().back(), "TavioClips=/p/b.jpg");
  // The new text reaches the settings, but the rotation in memory still holds a.jpg and 0. One
  // rest has already shown a.jpg, so the chart is next and then a.jpg again, never b.jpg.
  EXPECT_EQ(ShownAfterRests(h, 2), (std::vector<std::string>{"imAid", "/p/a.jpg"}));
}

TEST(PictureRotationTest, PicturesAreDecodedAtTheSizeTheyAreShownAndTheChartIsKept) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("/p/a.jpg|/p/empty.gif"));
  h.images.AddFile("/p/a.jpg");
  h.images.AddFile("/p/empty.gif", FakeImageApi::FileKind::kEmptyPicture);
  h.Start();
  const SharedPicture chart = h.main().imAid.GetPicture().data();
  // The file with an empty picture falls back to the chart, and the appended 0 gives the chart
  // once more.
  EXPECT_EQ(ShownAfterRests(h, 3), (std::vector<std::string>{"/p/a.jpg", "imAid", "imAid"}));
  // The box asked of the decoder equals the size of imAid checked below.
  EXPECT_EQ(h.images.last_box(), (std::pair<int, int>{800, 400}));
  EXPECT_EQ(h.main().imEyesAid.GetPicture().data(), chart);
  EXPECT_EQ(h.main().imAid.GetPicture().data(), chart);  // shared, not copied
  EXPECT_EQ(h.main().imAid.Width(), 800);
  EXPECT_EQ(h.main().imAid.Height(), 400);
}

TEST(PictureRotationTest, StartUpChangesNoPicture) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("/p/a.jpg"));
  h.images.AddFile("/p/a.jpg");
  h.Start();
  EXPECT_EQ(h.images.decodes(), 0);
  EXPECT_EQ(h.settings.reads("TavioClips"), 0);
}

// A picture that cannot be decoded must neither leave the cycle in a rest behind a hidden
// form nor lose the rest of the work period's start.
TEST(PictureRotationTest, AnUndecodablePictureShowsTheChartReportsAndTheWorkPeriodStarts) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("/p/a.jpg|/p/bad.jpg|/p/a.jpg"));
  h.images.AddFile("/p/a.jpg");
  h.images.AddFile("/p/bad.jpg", FakeImageApi::FileKind::kCorrupt);
  h.StartWithLengths(2700, 180);
  // The first rest, ended by a postponement, shows a.jpg next.
  h.RunTicks(27001);
  ASSERT_TRUE(h.window().visible());
  // The rest is put off by 100 ticks, so the next one comes on tick 101.
  h.core().EaseHide(100, KeepLengths::kNo);
  ASSERT_EQ(PictureName(h.main().imAid.GetPicture().data()), "/p/a.jpg");
  EXPECT_TRUE(h.windows.messages().empty());

  // The next rest runs to its end; the bad file is next.
  h.RunTicks(101);
  ASSERT_TRUE(h.window().visible());
  h.RunTicks(1801);
  // A rest of 180 seconds is 1800 ticks and ends on the one after. The form must be hidden
  // although loading the picture failed at that moment.
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(PictureName(h.main().imAid.GetPicture().data()), "imAid");
  EXPECT_EQ(h.windows.messages(), std::vector<std::string>{"EaseHide::(481)Invalid picture"});
  EXPECT_EQ(h.core().CycleState, CycleState::kWork);
  // The count starts from zero, so the new work period has its full 27000 ticks, and the form
  // stays hidden until tick 27001.
  EXPECT_EQ(h.core().BusyCount, 0);

  // The work period runs, and the rotation goes on past the bad file.
  h.RunTicks(27000);
  EXPECT_FALSE(h.window().visible());
  h.RunTicks(1);
  EXPECT_TRUE(h.window().visible());
  h.core().EaseHide(0, KeepLengths::kNo);
  // The failed entry was used up like a good one: the third entry, a.jpg, follows it.
  EXPECT_EQ(PictureName(h.main().imAid.GetPicture().data()), "/p/a.jpg");
}

TEST(PictureRotationTest, AnUndecodablePictureStillEndsTheDemonstration) {
  AppHarness h;
  h.settings.Set("TavioClips", std::string("/p/bad.jpg"));
  h.images.AddFile("/p/bad.jpg", FakeImageApi::FileKind::kCorrupt);
  h.Start();
  // With no lengths stored, work lasts 1 second and the rest 10, so the rest comes on tick 11 and
  // ends 101 ticks later.
  h.RunTicks(11 + 101);
  EXPECT_FALSE(h.window().visible());
  EXPECT_EQ(h.windows.messages().size(), 1u);
  // The standard lengths, 2700 and 180 seconds in ticks, must take over from the demonstration's
  // even though the picture failed.
  EXPECT_EQ(h.core().BusyTicks, 27000);
  EXPECT_EQ(h.core().RestTicks, 1800);
  EXPECT_EQ(PictureName(h.main().imAid.GetPicture().data()), "imAid");
}

}  // namespace
}  // namespace kt
