/*
 * Checks how typed settings are read from and written to the product settings: the name each is
 * stored under, the value read when nothing is stored, and what becomes of a number outside its
 * range. Reads go through ReadSetting, which corrects a bad number in its result and leaves the
 * store as it was; only WriteSetting changes the store.
 */
#include "core/program_settings.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "fakes/memory_product_settings.h"

namespace kt {
namespace {

using fakes::MemoryProductSettings;

// Earlier runs stored these names; a renamed value would lose the user's settings.
TEST(ProgramSettingsTest, TheStoredNamesStay) {
  EXPECT_EQ(kBusyExpired.name, "BusyExpired");
  EXPECT_EQ(kRestExpired.name, "RestExpired");
  EXPECT_EQ(kDelayMinute.name, "DelayMinute");
  EXPECT_EQ(kNaturalBreaks.name, "NaturalBreaks");
  EXPECT_EQ(kRestNotice.name, "RestNotice");
  EXPECT_EQ(kWakeCode.name, "WakeCode");
  EXPECT_EQ(kTavioClips.name, "TavioClips");
  EXPECT_EQ(kUpdated.name, "Updated");
  EXPECT_EQ(kAuthor.name, "Author");
  EXPECT_EQ(kWebsite.name, "Website");
}

TEST(ProgramSettingsTest, NumbersAreReadIntoTheirRangesAndNothingIsWrittenBack) {
  struct Case {
    const NumberSetting* setting;
    std::optional<std::int32_t> stored;  // nullopt: nothing stored
    std::int32_t read;
  };
  // A missing value and a bad one can read differently: BusyExpired gives 1 when nothing is stored
  // but 2700 for 0 or 5401. DelayMinute instead moves to the nearer end of its range, so 1 reads 2
  // and 40 reads 5. The rows sit on both sides of each limit.
  const Case cases[] = {
      {&kBusyExpired, std::nullopt, 1},
      {&kBusyExpired, 0, 2700},
      {&kBusyExpired, 1, 1},
      {&kBusyExpired, 5400, 5400},
      {&kBusyExpired, 5401, 2700},
      {&kBusyExpired, -5, 2700},
      {&kRestExpired, std::nullopt, 10},
      {&kRestExpired, 9, 180},
      {&kRestExpired, 10, 10},
      {&kRestExpired, 600, 600},
      {&kRestExpired, 601, 180},
      {&kDelayMinute, std::nullopt, 2},
      {&kDelayMinute, 1, 2},
      {&kDelayMinute, -3, 2},
      {&kDelayMinute, 3, 3},
      {&kDelayMinute, 5, 5},
      {&kDelayMinute, 6, 5},
      {&kDelayMinute, 40, 5},
      {&kRestNotice, std::nullopt, 30},
      {&kRestNotice, 0, 0},
      {&kRestNotice, 300, 300},
      {&kRestNotice, 301, 30},
      {&kRestNotice, -1, 30},
  };
  for (const Case& c : cases) {
    MemoryProductSettings settings;
    if (c.stored) {
      // Left unset for nullopt, so that the read takes its path for a missing value.
      settings.Set(std::string(c.setting->name), *c.stored);
    }
    // The -999 only marks "nothing stored" in a failure message; no case stores it.
    EXPECT_EQ(ReadSetting(settings, *c.setting), c.read)
        << c.setting->name << " " << c.stored.value_or(-999);
    EXPECT_TRUE(settings.writes().empty()) << c.setting->name;
  }
}

TEST(ProgramSettingsTest, TextsReadTheirDefaultWhenNothingIsStored) {
  MemoryProductSettings settings;
  EXPECT_EQ(ReadSetting(settings, kWakeCode), "021");
  EXPECT_EQ(ReadSetting(settings, kTavioClips), "");
  settings.Set("WakeCode", std::string("9"));
  // Texts have no range check, so a stored "9" comes back unchanged.
  EXPECT_EQ(ReadSetting(settings, kWakeCode), "9") << "AppEnter repairs it, not the read";
  EXPECT_TRUE(settings.writes().empty());
}

TEST(ProgramSettingsTest, WritesGoUnderTheSettingsName) {
  MemoryProductSettings settings;
  WriteSetting(settings, kRestExpired, 420);
  WriteSetting(settings, kTavioClips, "/p/a.jpg|/p/b.png");
  // Writes are logged in call order as name=value, and the bars in a clip list are stored as they
  // are.
  EXPECT_EQ(settings.writes(),
            (std::vector<std::string>{"RestExpired=420", "TavioClips=/p/a.jpg|/p/b.png"}));
}

}  // namespace
}  // namespace kt
