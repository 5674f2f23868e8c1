/*
 * Shows the GTK font chooser for a FontRequest and translates between the request's pixel heights
 * and tenths of a point and Pango's font descriptions. RunFontDialog sets the starting font, runs
 * the dialog through RunSimpleDialog and, only if it was accepted, writes the choice back before
 * destroying the widget. The same screen resolution serves both directions, so a height survives
 * the round trip apart from rounding.
 */
#include "platform/linux/gtk/gtk_font_dialog.h"

#include <gtk/gtk.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_simple_dialog.h"

namespace kt::gtk {

namespace {

// The face if the system has it, else the generic sans-serif face, which the Windows dialog
// would also come closest to; the GTK chooser selects nothing for a face it does not list.
std::string FamilyOrSans(const std::string& face) {
  PangoFontMap* map = pango_cairo_font_map_get_default();
  PangoFontFamily** families = nullptr;
  int count = 0;
  pango_font_map_list_families(map, &families, &count);
  bool found = false;
  for (int i = 0; i < count && !found; ++i) {
    // The comparison ignores ASCII case, and the face is returned in the caller's spelling.
    found = g_ascii_strcasecmp(pango_font_family_get_name(families[i]), face.c_str()) == 0;
  }
  // Only the array belongs to the caller; the families stay with the font map.
  g_free(families);
  return found ? face : "Sans";
}

}  // namespace

DialogOutcome RunFontDialog(GtkDialogWindows& windows, FontRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleDialogRun run;
  run.hook = request.hook;
  run.dialog = gtk_font_chooser_dialog_new("Font", nullptr);
  GtkFontChooser* chooser = GTK_FONT_CHOOSER(run.dialog);
  const int dpi = ScreenVerticalDpi();
  double points = request.point_size_tenths / 10.0;
  // The height counts only when no point size is given, and its sign is dropped: -16 at 96 dpi is
  // 16 * 72 / 96 = 12 points.
  if (points <= 0 && request.font.height != 0) {
    points = std::abs(request.font.height) * 72.0 / dpi;
  }
  PangoFontDescription* start = pango_font_description_new();
  pango_font_description_set_family(start, FamilyOrSans(request.font.face_name).c_str());
  // Pango sizes are in units of 1/PANGO_SCALE point, so 12 points become 12288. A missing size
  // starts at 1 point.
  pango_font_description_set_size(
      start, static_cast<gint>(std::lround(std::max(points, 1.0) * PANGO_SCALE)));
  pango_font_description_set_weight(
      start, static_cast<PangoWeight>(request.font.weight != 0 ? request.font.weight : 400));
  pango_font_description_set_style(start,
                                   request.font.italic ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  gtk_font_chooser_set_font_desc(chooser, start);
  pango_font_description_free(start);
  const bool accepted = RunSimpleDialog(windows, run, request.owner, true);
  if (accepted) {
    if (PangoFontDescription* chosen = gtk_font_chooser_get_font_desc(chooser)) {
      double size = pango_font_description_get_size(chosen) / static_cast<double>(PANGO_SCALE);
      // Flag 8192 switches the limits on, and a limit of 0 or less means none.
      if ((request.flags & 8192) != 0) {
        // The Windows dialog refuses sizes outside the limits; keep within them.
        if (request.min_size > 0) {
          size = std::max(size, static_cast<double>(request.min_size));
        }
        if (request.max_size > 0) {
          size = std::min(size, static_cast<double>(request.max_size));
        }
      }
      const char* family = pango_font_description_get_family(chosen);
      request.font.face_name = family != nullptr ? family : request.font.face_name;
      request.font.weight = static_cast<std::int32_t>(pango_font_description_get_weight(chosen));
      request.font.italic = pango_font_description_get_style(chosen) != PANGO_STYLE_NORMAL;
      request.point_size_tenths = static_cast<std::int32_t>(std::lround(size * 10));
      // Stored as a negative height: 12 points at 96 dpi give -16.
      request.font.height = -static_cast<std::int32_t>(std::lround(size * dpi / 72.0));
      // A weight of 700 in italics gives 0x2300, and an upright 400 gives 0x2400.
      request.font_type = (request.font.weight >= 600 ? 0x100u : 0x400u) |
                          (request.font.italic ? 0x200u : 0u) | 0x2000u;
      pango_font_description_free(chosen);
    }
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

int ScreenVerticalDpi() {
  // GDK reports -1 when no resolution is set, which ends in the same fallback as a missing
  // display.
  GdkScreen* screen = gdk_display_get_default() != nullptr ? gdk_screen_get_default() : nullptr;
  const double dpi = screen != nullptr ? gdk_screen_get_resolution(screen) : -1;
  return dpi > 0 ? static_cast<int>(std::lround(dpi)) : 96;
}

}  // namespace kt::gtk
