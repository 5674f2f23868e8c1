// Paints the same scenes into a form window's paint buffer through the buffer painter, and
// through a plain Cairo painter into a pixmap of its own, on the X server in DISPLAY; prints
// any pixel that differs and whether each scene needed Cairo. Exits 0 when every scene is
// identical and the scenes made only of whole-pixel rectangles were drawn without Cairo.
//
// kt_buffer_paint_probe

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <cairo-xlib.h>

#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/cairo/pango_text.h"
#include "platform/linux/x11/x_buffer_painter.h"
#include "platform/linux/x11/x_paint_buffer.h"

namespace {

using kt::Color;
using kt::Painter;
using kt::RectF;

constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr Color kBack{0, 0, 0};
constexpr Color kTrack{64, 64, 64};
constexpr Color kProgress{0, 192, 255};
constexpr Color kRed{255, 0, 0};

struct Scene {
  std::string name;
  double scale;
  kt::gtk::PixelArea area;  // device pixels repainted
  bool cairo_expected;
  std::function<void(Painter&)> paint;
};

// The device pixels of `pixmap` as 0xRRGGBB, row by row.
std::vector<unsigned long> Pixels(Display* display, Pixmap pixmap) {
  XSync(display, False);
  XImage* image = XGetImage(display, pixmap, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
  std::vector<unsigned long> pixels;
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      pixels.push_back(XGetPixel(image, x, y) & 0xFFFFFFUL);
    }
  }
  XDestroyImage(image);
  return pixels;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fputs("no display\n", stderr);
    return 2;
  }
  const int screen = DefaultScreen(display);
  const Window root = RootWindow(display, screen);
  kt::gtk::PangoText text;

  const std::vector<Scene> scenes = {
      // A rest's tick: the dirty strip, the track and the progress line over it.
      {"tick",
       1,
       {0, 20, 37, 1},
       false,
       [](Painter& p) {
         p.FillRect({0, 20, 37, 1}, kBack);
         p.DrawLine(0, 20, 200, 20, 1, kTrack);
         p.DrawLine(0, 20, 37, 20, 1, kProgress);
       }},
      {"tick at 200 %",
       2,
       {0, 40, 74, 2},
       false,
       [](Painter& p) {
         p.FillRect({0, 20, 37, 1}, kBack);
         p.DrawLine(0, 20, 100, 20, 1, kTrack);
         p.DrawLine(0, 20, 37, 20, 1, kProgress);
       }},
      // Rectangles reaching past the area and far off the window; a vertical line.
      {"clipped",
       1,
       {10, 10, 50, 30},
       false,
       [](Painter& p) {
         p.FillRect({0, 0, 200, 100}, kTrack);
         p.FillRect({-1e12, 15, 2e12, 5}, kRed);
         p.DrawLine(30, 0, 30, 90, 2, kProgress);
         p.DrawLine(5, 5, 5, 5, 1, kRed);  // no length: nothing
       }},
      // Edges between device pixels at 125 %: Cairo's antialiased edges, not whole pixels.
      {"fractional at 125 %",
       1.25,
       {0, 0, 250 / 2, 60},
       true,
       [](Painter& p) {
         p.FillRect({0, 0, 100, 48}, kTrack);
         p.FillRect({3, 3, 10.3, 7}, kRed);
         p.DrawLine(0, 21, 37, 21, 1, kProgress);
       }},
      // Fills before, between and after Cairo's drawing land in the order painted.
      {"mixed",
       1,
       {0, 0, kWidth, kHeight},
       true,
       [](Painter& p) {
         p.FillRect({0, 0, 200, 100}, kBack);
         p.DrawText("休息一下 rest", {"宋体", 12, false}, {255, 255, 255}, 10, 10);
         p.FillRect({20, 12, 30, 6}, kRed);  // over the text
         p.FillRoundedRect({60, 40, 60, 30}, 8, kTrack);
         p.DrawLine(60, 50, 180, 50, 1, kProgress);  // over the rounded one
         p.DrawLine(10, 90, 150, 60, 1, kRed);       // slanted: Cairo's
       }},
  };

  int failures = 0;
  const auto new_pixmap = [&] {
    return XCreatePixmap(display, root, kWidth, kHeight,
                         static_cast<unsigned>(DefaultDepth(display, screen)));
  };
  constexpr unsigned long kStart = 0x0a141e;
  for (const Scene& scene : scenes) {
    // The window stands in as a pixmap of the start colour; the buffer is copied onto it for
    // the area, as a paint copies onto the window.
    const Pixmap shown = new_pixmap();
    GC gc = XCreateGC(display, shown, 0, nullptr);
    XSetForeground(display, gc, kStart);
    XFillRectangle(display, shown, gc, 0, 0, kWidth, kHeight);
    bool used_cairo = false;
    {
      kt::gtk::XPaintBuffer buffer(display, shown, screen);
      buffer.Fit(kWidth, kHeight);
      {
        kt::gtk::XBufferPainter painter(buffer, text, scene.scale, scene.area);
        scene.paint(painter);
        used_cairo = painter.UsedCairo();
      }
      buffer.CopyToWindow(gc, scene.area);
    }
    const std::vector<unsigned long> painted = Pixels(display, shown);
    XFreeGC(display, gc);
    XFreePixmap(display, shown);

    // The reference: the same scene through Cairo alone, clipped to the area, on the start.
    const Pixmap reference = new_pixmap();
    cairo_surface_t* surface = cairo_xlib_surface_create(
        display, reference, DefaultVisual(display, screen), kWidth, kHeight);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 10 / 255.0, 20 / 255.0, 30 / 255.0);
    cairo_paint(cr);
    cairo_rectangle(cr, scene.area.left, scene.area.top, scene.area.width, scene.area.height);
    cairo_clip(cr);
    cairo_scale(cr, scene.scale, scene.scale);
    {
      kt::gtk::CairoPainter painter(cr, text);
      scene.paint(painter);
    }
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    const std::vector<unsigned long> expected = Pixels(display, reference);
    cairo_surface_destroy(surface);
    XFreePixmap(display, reference);

    int differing = 0;
    for (std::size_t i = 0; i < painted.size(); ++i) {
      if (painted[i] != expected[i] && differing++ < 3) {
        std::printf("%s: pixel (%zu, %zu) is %06lx, Cairo drew %06lx\n", scene.name.c_str(),
                    i % kWidth, i / kWidth, painted[i], expected[i]);
      }
    }
    std::printf("%s: %d pixels differ; Cairo %s\n", scene.name.c_str(), differing,
                used_cairo ? "used" : "not used");
    if (differing != 0 || used_cairo != scene.cairo_expected) {
      ++failures;
    }
  }
  XCloseDisplay(display);
  return failures == 0 ? 0 : 1;
}
