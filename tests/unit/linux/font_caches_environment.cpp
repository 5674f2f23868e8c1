// Pango and fontconfig keep their font caches for the life of the process; the tests free
// them at the end, so that the leak checker reports only what the program itself loses.
//
// fontconfig may be finalized only once nothing holds its caches (it asserts so). Pango's font
// map has a fontconfig thread of its own that sorts each font set's fallback fonts after the
// best match has been handed out, holding the font map and fontconfig's data until it is done:
// on a busy machine that can outlast the test. So the font map's end is awaited first.

#include <fontconfig/fontconfig.h>
#include <gtest/gtest.h>
#include <pango/pangocairo.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

namespace {

// Told, from whichever thread drops the last reference, once a font map is finalized: its
// object data goes after the font map's own finalizing, which releases its fontconfig data.
class FontMapEnd {
 public:
  void Watch(PangoFontMap* map) {
    g_object_set_qdata_full(G_OBJECT(map), g_quark_from_static_string("kt-font-map-end"), this,
                            &FontMapEnd::Ended);
  }
  bool WaitFor(std::chrono::seconds limit) {
    std::unique_lock lock(mutex_);
    return ended_changed_.wait_for(lock, limit, [this] { return ended_; });
  }

 private:
  static void Ended(gpointer data) {
    auto* self = static_cast<FontMapEnd*>(data);
    const std::lock_guard lock(self->mutex_);
    self->ended_ = true;
    self->ended_changed_.notify_all();
  }
  std::mutex mutex_;
  std::condition_variable ended_changed_;
  bool ended_ = false;
};

class FreeFontCaches : public testing::Environment {
 public:
  void TearDown() override {
    // With no font map ever made, Pango has started neither fontconfig nor a thread. (The
    // type is looked up by name: it lives in libpangoft2, which the tests do not link.)
    const GType fc_font_map = g_type_from_name("PangoFcFontMap");
    if (fc_font_map != 0 && g_type_class_peek(fc_font_map) != nullptr) {
      // Static: a font map that outlives the wait still tells it when it ends.
      static FontMapEnd end;
      end.Watch(pango_cairo_font_map_get_default());
      pango_cairo_font_map_set_default(nullptr);
      // A bound only so that a font map something still holds is reported, not waited on.
      if (!end.WaitFor(std::chrono::seconds(60))) {
        ADD_FAILURE() << "Pango's font map was still held 60 s after the tests";
        return;
      }
    }
    FcFini();
  }
};

[[maybe_unused]] testing::Environment* const kFreeFontCaches =
    testing::AddGlobalTestEnvironment(new FreeFontCaches);

}  // namespace
