/*
 * Runs the settings code over an in-memory registry, through the same registry layer it is built
 * on. The first test checks what lands under the product key and how it reads back; the second
 * starts the application twice on one shared registry, because the stored values are all that
 * links the two runs.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/product.h"
#include "core/registry_product_settings.h"
#include "fakes/app_harness.h"
#include "fakes/memory_registry.h"
#include "settings/mdl_registry.h"

namespace kt {
namespace {

TEST(RegistryProductSettingsTest, ValuesLiveUnderTheProductKeyWithTheirKinds) {
  MemoryRegistry registry;
  mdlRegistry store(registry);
  RegistryProductSettings settings(store);

  // Starting at -1 shows that a failed read of a missing value still writes the default, 1, into
  // the output.
  std::int32_t number = -1;
  EXPECT_NE(settings.ReadNumber("BusyExpired", 1, number), 0);
  EXPECT_EQ(number, 1);
  EXPECT_EQ(settings.WriteNumber("BusyExpired", 2700), 0);
  EXPECT_EQ(settings.WriteText("TavioClips", "/图片/湖.jpg|/p/b.png"), 0);

  std::int32_t stored_number = 0;
  EXPECT_EQ(store.ReadSetting("HKCU", kSettingsKey, "BusyExpired", "D", 0, stored_number), 0);
  EXPECT_EQ(stored_number, 2700);
  std::string text;
  EXPECT_EQ(settings.ReadText("TavioClips", "", text), 0);
  EXPECT_EQ(text, "/图片/湖.jpg|/p/b.png");
  EXPECT_EQ(registry.OpenKeyCount(), 0u);
}

// The first start runs the demonstration and stores the standard lengths; the next start
// reads them and runs no demonstration.
TEST(RegistryProductSettingsTest, TheNextStartAfterTheDemonstrationUsesTheStandardLengths) {
  MemoryRegistry registry;
  mdlRegistry store(registry);
  RegistryProductSettings settings(store);
  for (const std::int32_t expected_busy_ticks : {10, 27000}) {
    fakes::AppHarness h;
    h.app = std::make_unique<Application>(
        ApplicationPorts{h.windows, h.measurer, h.images, h.timers, h.session, settings, nullptr},
        [] {});
    h.app->Load();
    EXPECT_EQ(h.core().BusyTicks, expected_busy_ticks);
    // Eleven ticks go one past the demonstration's 10, so the window shows in the first pass;
    // against 27000 it stays hidden.
    h.RunTicks(11);
    EXPECT_EQ(h.window().visible(), expected_busy_ticks == 10);
  }
  std::int32_t rest = 0;
  store.ReadSetting("HKCU", kSettingsKey, "RestExpired", "D", 0, rest);
  EXPECT_EQ(rest, 180);
}

}  // namespace
}  // namespace kt
