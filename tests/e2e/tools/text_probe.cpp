// Draws one line of text the way the Linux program's painter draws a label, so that an
// end-to-end case can compare a screenshot with it pixel for pixel.
//
// kt_text_probe OUT.png SCALE FORM_WIDTH TOP POINTS RED GREEN BLUE TEXT [FACE]
// draws TEXT (in FACE, 宋体 unless given) centred across FORM_WIDTH form pixels at TOP on black, at
// the display factor SCALE, writes the picture (FORM_WIDTH × (TOP + 40) form pixels) and prints the
// label's left, width and height in form pixels. The face for 宋体 is the one the program takes
// in the same environment: the Latin face when LANGUAGE (or LC_ALL, LC_MESSAGES, LANG) asks for
// English.

#include <cairo.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string EnvironmentValue(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr ? value : "";
}

}  // namespace

#include "languages/catalogue_choice.h"
#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/cairo/pango_text_measurer.h"

int main(int argc, char** argv) {
  if (argc != 10 && argc != 11) {
    std::fputs("usage: kt_text_probe OUT.png SCALE FORM_WIDTH TOP POINTS R G B TEXT [FACE]\n",
               stderr);
    return 2;
  }
  const double scale = std::atof(argv[2]);
  const double form_width = std::atof(argv[3]);
  const double top = std::atof(argv[4]);
  const kt::FontSpec font{argc == 11 ? argv[10] : "宋体", std::atof(argv[5]), false};
  const kt::Color color{static_cast<std::uint8_t>(std::atoi(argv[6])),
                        static_cast<std::uint8_t>(std::atoi(argv[7])),
                        static_cast<std::uint8_t>(std::atoi(argv[8]))};
  const std::string text = argv[9];

  kt::gtk::PangoText pango_text(
      kt::WritingOf(kt::ChooseCatalogue(kt::PosixLanguages(EnvironmentValue))));
  kt::gtk::PangoTextMeasurer measurer(pango_text);
  const kt::SizeF size = measurer.MeasureText(text, font);
  const double left = (form_width - size.width) / 2;

  cairo_surface_t* surface =
      cairo_image_surface_create(CAIRO_FORMAT_RGB24, static_cast<int>(form_width * scale),
                                 static_cast<int>((top + 40) * scale));
  cairo_t* cr = cairo_create(surface);
  cairo_set_source_rgb(cr, 0, 0, 0);
  cairo_paint(cr);
  cairo_scale(cr, scale, scale);
  {
    kt::gtk::CairoPainter painter(cr, pango_text);
    painter.DrawText(text, font, color, left, top);
  }
  cairo_destroy(cr);
  const bool written = cairo_surface_write_to_png(surface, argv[1]) == CAIRO_STATUS_SUCCESS;
  cairo_surface_destroy(surface);
  std::printf("%g %g %g\n", left, size.width, size.height);
  return written ? 0 : 1;
}
