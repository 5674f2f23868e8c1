#include "platform/linux/gtk/gtk_color_dialog.h"

#include <gtk/gtk.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/linux/gtk/gtk_dialog_support.h"
#include "platform/linux/gtk/gtk_simple_dialog.h"

namespace kt::gtk {

namespace {

// Classic Windows 10 values of the first 16 system colours, as 0x00BBGGRR.
constexpr std::array<std::uint32_t, 16> kSystemColors = {
    0xC8C8C8,  // Scroll bar.
    0x000000,  // Desktop.
    0xD1B499,  // Active caption.
    0xDBCDBF,  // Inactive caption.
    0xF0F0F0,  // Menu.
    0xFFFFFF,  // Window.
    0x646464,  // Window frame.
    0x000000,  // Menu text.
    0x000000,  // Window text.
    0x000000,  // Caption text.
    0xB4B4B4,  // Active border.
    0xFCF7F4,  // Inactive border.
    0xABABAB,  // Application workspace.
    0xD77800,  // Highlight.
    0xFFFFFF,  // Highlight text.
    0xF0F0F0,  // Button face.
};

GdkRGBA RgbaOf(std::uint32_t bgr) {
  return GdkRGBA{(bgr & 0xFF) / 255.0, ((bgr >> 8) & 0xFF) / 255.0, ((bgr >> 16) & 0xFF) / 255.0,
                 1.0};
}

std::uint32_t BgrOf(const GdkRGBA& rgba) {
  const auto channel = [](double value) {
    return static_cast<std::uint32_t>(std::lround(std::clamp(value, 0.0, 1.0) * 255.0));
  };
  return channel(rgba.red) | (channel(rgba.green) << 8) | (channel(rgba.blue) << 16);
}

}  // namespace

DialogOutcome RunColorDialog(GtkDialogWindows& windows, ColorRequest& request) {
  if (!EnsureGtk()) {
    return {0, kCdErrInitialization};
  }
  SimpleDialogRun run;
  run.hook = request.hook;
  run.dialog = gtk_color_chooser_dialog_new("Color", nullptr);
  GtkColorChooser* chooser = GTK_COLOR_CHOOSER(run.dialog);
  gtk_color_chooser_set_use_alpha(chooser, FALSE);
  std::array<GdkRGBA, 16> palette{};
  std::transform(request.custom_colors.begin(), request.custom_colors.end(), palette.begin(),
                 RgbaOf);
  gtk_color_chooser_add_palette(chooser, GTK_ORIENTATION_HORIZONTAL, 8, 16, palette.data());
  const GdkRGBA start = RgbaOf(request.color);
  gtk_color_chooser_set_rgba(chooser, &start);
  if ((request.flags & 2) != 0) {
    g_object_set(run.dialog, "show-editor", TRUE, nullptr);
  }
  const bool accepted = RunSimpleDialog(windows, run, request.owner, true);
  if (accepted) {
    GdkRGBA chosen{};
    gtk_color_chooser_get_rgba(chooser, &chosen);
    request.color = BgrOf(chosen);
  }
  gtk_widget_destroy(run.dialog);
  FlushGtk();
  return {accepted ? 1 : 0, 0};
}

std::uint32_t SystemColorOf(int index) {
  return index >= 0 && index < 16 ? kSystemColors[static_cast<std::size_t>(index)] : 0;
}

std::optional<std::uint32_t> TranslateOleColor(std::uint32_t ole_color) {
  const std::uint32_t kind = ole_color >> 24;
  if (kind == 0x00 || kind == 0x02) {
    return ole_color & 0xFFFFFF;  // Plain RGB, or RGB marked for a palette.
  }
  if (kind == 0x80 && (ole_color & 0xFFFFFF) < 16) {
    return kSystemColors[ole_color & 0xFF];
  }
  return std::nullopt;
}

}  // namespace kt::gtk
