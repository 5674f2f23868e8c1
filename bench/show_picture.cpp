// Times showing a user's picture as the rest screen does: decoding the file at the size of
// the large picture's box (800 × 400) and drawing it there once, and reports the process's
// peak memory before and after.
//
// kt_bench_show_picture FILE

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>

#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace {

// A field of /proc/self/status in KiB ("VmHWM", "VmRSS").
long StatusKib(const std::string& field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind(field + ":", 0) == 0) {
      return std::stol(line.substr(field.size() + 1));
    }
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: kt_bench_show_picture FILE\n", stderr);
    return 2;
  }
  kt::gtk::PixbufImageApi images(1);
  kt::gtk::PangoText text;
  cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_RGB24, 1024, 768);
  cairo_t* cr = cairo_create(screen);
  const long peak_before = StatusKib("VmHWM");
  const long resident_before = StatusKib("VmRSS");

  const auto started = std::chrono::steady_clock::now();
  const kt::DecodedPicture decoded = images.DecodeFile(argv[1], 800, 400);
  if (decoded.picture == nullptr) {
    std::fprintf(stderr, "not decoded: %d %s\n", decoded.error_number,
                 decoded.error_description.c_str());
    return 1;
  }
  {
    kt::gtk::CairoPainter painter(cr, text);
    painter.DrawPicture(*decoded.picture, {112, 324, 800, 400});
  }
  cairo_surface_flush(screen);
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count();
  const long peak_after = StatusKib("VmHWM");
  std::printf("shown %dx%d in %.1f ms; peak resident %ld KiB before, %ld KiB after (+%ld KiB)\n",
              decoded.picture->Width(), decoded.picture->Height(), ms, peak_before, peak_after,
              peak_after - std::max(peak_before, resident_before));
  cairo_destroy(cr);
  cairo_surface_destroy(screen);
  return 0;
}
