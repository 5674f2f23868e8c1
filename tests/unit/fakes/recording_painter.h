/*
 * Turns drawing calls into readable text, so that a test can compare what was painted, and in
 * which order, without a real surface. Every drawing override formats its arguments through a
 * string stream, sharing the helpers for boxes and colours, and appends one line to a single list
 * that the test reads back. The list only grows, so a test that paints twice sees both passes in
 * one sequence.
 */
#pragma once

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "fakes/fake_image_api.h"
#include "platform/painter.h"

namespace kt::fakes {

// Keeps every drawing call as one line of text, in order: "picture imAid 112,324 800x400",
// "line 0,20-1024,20 w1 rgb(16,16,16)", "text 连续… at 392,123 rgb(128,128,255)",
// "fill 0,0 1024x768 rgb(0,0,0)", "round 96,296 129x41 r8 rgb(0,0,0)".
class RecordingPainter : public Painter {
 public:
  void FillRect(const RectF& rect, Color color) override {
    std::ostringstream out;
    out << "fill " << Box(rect) << " " << Rgb(color);
    ops_.push_back(out.str());
  }
  void FillRoundedRect(const RectF& rect, double radius, Color color) override {
    std::ostringstream out;
    out << "round " << Box(rect) << " r" << radius << " " << Rgb(color);
    ops_.push_back(out.str());
  }
  void DrawLine(double x1, double y1, double x2, double y2, double width, Color color) override {
    std::ostringstream out;
    out << "line " << x1 << "," << y1 << "-" << x2 << "," << y2 << " w" << width << " "
        << Rgb(color);
    ops_.push_back(out.str());
  }
  void DrawPicture(const PictureData& picture, const RectF& box) override {
    // The cast gives null for a picture that is not a FakePicture; it is then recorded as "?".
    const auto* fake = dynamic_cast<const FakePicture*>(&picture);
    std::ostringstream out;
    out << "picture " << (fake ? fake->name() : std::string("?")) << " " << Box(box);
    ops_.push_back(out.str());
  }
  void DrawText(std::string_view text,
                const FontSpec& font,
                Color color,
                double left,
                double top) override {
    std::ostringstream out;
    // Face and size are part of the line too, as in "text hi at 5,6 Arial 9pt rgb(0,0,0)".
    out << "text " << text << " at " << left << "," << top << " " << font.face << " "
        << font.size_points << "pt " << Rgb(color);
    ops_.push_back(out.str());
  }

  const std::vector<std::string>& ops() const { return ops_; }

 private:
  static std::string Box(const RectF& r) {
    std::ostringstream out;
    // Default stream formatting writes 112.0 as "112" and keeps six significant digits.
    out << r.left << "," << r.top << " " << r.width << "x" << r.height;
    return out.str();
  }
  static std::string Rgb(Color c) {
    std::ostringstream out;
    // An 8-bit channel would be streamed as a character; as an int, 16 prints as "16".
    out << "rgb(" << int{c.red} << "," << int{c.green} << "," << int{c.blue} << ")";
    return out.str();
  }

  std::vector<std::string> ops_;
};

}  // namespace kt::fakes
