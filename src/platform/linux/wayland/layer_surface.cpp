#include "platform/linux/wayland/layer_surface.h"

#include <linux/input-event-codes.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "keyboard-shortcuts-inhibit-unstable-v1-client-protocol.h"
#include "platform/linux/cairo/cairo_painter.h"
#include "platform/linux/wayland/layer_shell_protocol.h"

namespace kt::gtk {

namespace {

constexpr char kNamespace[] = "korvel-tavio";

LayerSurface* Self(void* data) {
  return static_cast<LayerSurface*>(data);
}

// The click tracker counts buttons as X does.
std::optional<unsigned> ToXButton(std::uint32_t button) {
  switch (button) {
    case BTN_LEFT:
      return 1;
    case BTN_MIDDLE:
      return 2;
    case BTN_RIGHT:
      return 3;
    default:
      return std::nullopt;
  }
}

std::optional<PointerButton> ToPointerButton(unsigned button) {
  switch (button) {
    case 1:
      return PointerButton::kLeft;
    case 2:
      return PointerButton::kMiddle;
    case 3:
      return PointerButton::kRight;
    default:
      return std::nullopt;
  }
}

}  // namespace

// The listeners' tables name private members, so they are made inside the class's scope.
struct LayerSurfaceListeners {
  static const zwlr_layer_surface_v1_listener kLayer;
  static const wl_buffer_listener kBuffer;
  static const wl_callback_listener kFocusSync;
};

const zwlr_layer_surface_v1_listener LayerSurfaceListeners::kLayer = {
    [](void* data,
       zwlr_layer_surface_v1*,
       std::uint32_t serial,
       std::uint32_t width,
       std::uint32_t height) { Self(data)->OnConfigure(serial, width, height); },
    [](void* data, zwlr_layer_surface_v1*) { Self(data)->OnClosed(); },
};

const wl_buffer_listener LayerSurfaceListeners::kBuffer = {
    [](void* data, wl_buffer* buffer) { Self(data)->OnBufferReleased(buffer); },
};

const wl_callback_listener LayerSurfaceListeners::kFocusSync = {
    [](void* data, wl_callback*, std::uint32_t) { Self(data)->OnFocusSync(); },
};

LayerSurface::LayerSurface(WaylandConnection& connection,
                           PangoText& text,
                           double scale,
                           FormWindowEvents& events,
                           std::function<wl_output*()> primary_output)
    : connection_(connection),
      text_(text),
      scale_(scale),
      events_(events),
      primary_output_(std::move(primary_output)),
      damage_(cairo_region_create()),
      frame_damage_(cairo_region_create()) {}

LayerSurface::~LayerSurface() {
  Unmap();
  cairo_region_destroy(damage_);
  cairo_region_destroy(frame_damage_);
}

void LayerSurface::Map() {
  if (surface_ != nullptr || !connection_.alive()) {
    return;
  }
  surface_ = wl_compositor_create_surface(connection_.compositor());
  connection_.AddSurface(surface_, *this);
  connection_.SetCursor(surface_, cursor_ == CursorShape::kHand ? "hand2" : "left_ptr");
  layer_shown_ = Layer();
  layer_ = zwlr_layer_shell_v1_get_layer_surface(connection_.layer_shell(), surface_, output_,
                                                 layer_shown_, kNamespace);
  if (corner_) {
    zwlr_layer_surface_v1_set_anchor(
        layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    zwlr_layer_surface_v1_set_margin(layer_, 0, corner_->right, corner_->bottom, 0);
    zwlr_layer_surface_v1_set_size(layer_, static_cast<std::uint32_t>(corner_->width),
                                   static_cast<std::uint32_t>(corner_->height));
    // An empty input region: clicks go to what lies under the surface.
    wl_region* nothing = wl_compositor_create_region(connection_.compositor());
    wl_surface_set_input_region(surface_, nothing);
    wl_region_destroy(nothing);
  } else {
    zwlr_layer_surface_v1_set_anchor(
        layer_, ZWLR_LAYER_SURFACE_V1_ANCHOR_TOP | ZWLR_LAYER_SURFACE_V1_ANCHOR_BOTTOM |
                    ZWLR_LAYER_SURFACE_V1_ANCHOR_LEFT | ZWLR_LAYER_SURFACE_V1_ANCHOR_RIGHT);
    // -1: over the zones that panels and bars reserve, not beside them.
    zwlr_layer_surface_v1_set_exclusive_zone(layer_, -1);
    zwlr_layer_surface_v1_set_size(layer_, 0, 0);
  }
  zwlr_layer_surface_v1_add_listener(layer_, &LayerSurfaceListeners::kLayer, this);
  ApplyKeyboard();
  // The first commit carries no buffer; the compositor answers with the output's size.
  wl_surface_commit(surface_);
  wl_display_flush(connection_.display());
}

void LayerSurface::Unmap() {
  if (paint_source_ != 0) {
    g_source_remove(paint_source_);
    paint_source_ = 0;
  }
  StopWaitingForKeyboard();
  if (inhibitor_ != nullptr) {
    zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    inhibitor_ = nullptr;
  }
  if (layer_ != nullptr) {
    zwlr_layer_surface_v1_destroy(layer_);
    layer_ = nullptr;
  }
  if (surface_ != nullptr) {
    connection_.RemoveSurface(surface_);
    wl_surface_destroy(surface_);
    surface_ = nullptr;
    wl_display_flush(connection_.display());
  }
  DropBuffers();
  if (form_image_ != nullptr) {
    cairo_surface_destroy(form_image_);
    form_image_ = nullptr;
  }
  configured_ = false;
  keyboard_focus_ = false;
  focus_wait_.FocusChanged(false);
  clicks_.Reset();
}

void LayerSurface::PlaceInCorner(int width, int height, int right, int bottom) {
  corner_ = Corner{std::max(width, 1), std::max(height, 1), right, bottom};
  width_ = corner_->width;
  height_ = corner_->height;
}

void LayerSurface::SetHoldsKeyboard(bool hold) {
  if (hold == holds_keyboard_) {
    return;
  }
  holds_keyboard_ = hold;
  if (!hold) {
    StopWaitingForKeyboard();
  }
  if (layer_ != nullptr) {
    ApplyLayer();
    ApplyKeyboard();
    wl_surface_commit(surface_);
  }
}

void LayerSurface::SetTakesFocus(bool take) {
  if (take == takes_focus_) {
    return;
  }
  takes_focus_ = take;
  if (layer_ != nullptr) {
    ApplyKeyboard();
    wl_surface_commit(surface_);
    wl_display_flush(connection_.display());
  }
}

void LayerSurface::SetBelowWindows(bool below) {
  if (below == below_windows_) {
    return;
  }
  below_windows_ = below;
  if (layer_ != nullptr) {
    ApplyLayer();
    ApplyKeyboard();
    wl_surface_commit(surface_);
    wl_display_flush(connection_.display());
  }
}

std::uint32_t LayerSurface::Layer() const {
  if (holds_keyboard_) {
    return ZWLR_LAYER_SHELL_V1_LAYER_OVERLAY;
  }
  return below_windows_ ? ZWLR_LAYER_SHELL_V1_LAYER_BOTTOM : ZWLR_LAYER_SHELL_V1_LAYER_TOP;
}

void LayerSurface::ApplyLayer() {
  const std::uint32_t layer = Layer();
  if (layer == layer_shown_) {
    return;
  }
  if (connection_.layer_shell_version() >= ZWLR_LAYER_SURFACE_V1_SET_LAYER_SINCE_VERSION) {
    layer_shown_ = layer;
    zwlr_layer_surface_v1_set_layer(layer_, layer);
  } else {
    // A compositor of the first version moves no surface between layers: it is made again.
    Unmap();
    Map();
  }
}

void LayerSurface::ApplyKeyboard() {
  const bool hold = holds_keyboard_;
  const bool exclusive = hold || (takes_focus_ && !below_windows_);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, exclusive ? ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE
                        : ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  // The compositor's own shortcuts (a workspace switch, a launcher) are keys too; the panel
  // leaves them to the compositor, as a focused window does.
  zwp_keyboard_shortcuts_inhibit_manager_v1* inhibit = connection_.shortcuts_inhibitor();
  if (hold && inhibitor_ == nullptr && inhibit != nullptr && connection_.seat() != nullptr) {
    inhibitor_ = zwp_keyboard_shortcuts_inhibit_manager_v1_inhibit_shortcuts(inhibit, surface_,
                                                                             connection_.seat());
  } else if (!hold && inhibitor_ != nullptr) {
    zwp_keyboard_shortcuts_inhibitor_v1_destroy(inhibitor_);
    inhibitor_ = nullptr;
  }
}

void LayerSurface::SetOpacity(std::uint8_t alpha) {
  if (alpha == alpha_) {
    return;
  }
  alpha_ = alpha;
  if (configured_) {
    cairo_rectangle_int_t all{0, 0, width_, height_};
    cairo_region_union_rectangle(frame_damage_, &all);
    SchedulePaint();
  }
}

void LayerSurface::Invalidate(const RectF& rect) {
  if (!configured_) {
    return;  // the first configure paints the whole form
  }
  const int left = static_cast<int>(std::floor(rect.left * scale_));
  const int top = static_cast<int>(std::floor(rect.top * scale_));
  const int right = static_cast<int>(std::ceil(rect.Right() * scale_));
  const int bottom = static_cast<int>(std::ceil(rect.Bottom() * scale_));
  AddDamage(left, top, right - left, bottom - top);
  SchedulePaint();
}

void LayerSurface::Maximize() {
  // Where no output lies at the primary monitor's place, the compositor chooses.
  if (primary_output_) {
    output_ = primary_output_();
  }
}

bool LayerSurface::PrepareFirstFrame() {
  if (surface_ != nullptr) {
    return true;  // its first configure, or the last one, paints it
  }
  // The output that Maximize will choose for the coming rest.
  const wl_output* output = primary_output_ ? primary_output_() : output_;
  if (const auto size = connection_.OutputSize(output)) {
    width_ = size->width;
    height_ = size->height;
  }
  if (width_ <= 0 || height_ <= 0) {
    return false;
  }
  Resize(width_, height_);
  PaintForm();
  // The first frames' buffers too, their pages written once: a new buffer's first writes cost
  // as much again as a frame. They are only made, not attached, so nothing shows.
  if (connection_.alive()) {
    for (Buffer& buffer : buffers_) {
      if (MakeBuffer(buffer)) {
        ComposeFrame(buffer);
      }
    }
  }
  return true;
}

void LayerSurface::SetCursor(CursorShape shape) {
  cursor_ = shape;
  if (surface_ != nullptr) {
    connection_.SetCursor(surface_, shape == CursorShape::kHand ? "hand2" : "left_ptr");
  }
}

void LayerSurface::AddDamage(int left, int top, int width, int height) {
  cairo_rectangle_int_t rect{left, top, width, height};
  cairo_rectangle_int_t all{0, 0, width_, height_};
  cairo_region_t* area = cairo_region_create_rectangle(&rect);
  cairo_region_intersect_rectangle(area, &all);
  cairo_region_union(damage_, area);
  cairo_region_destroy(area);
}

void LayerSurface::OnConfigure(std::uint32_t serial, std::uint32_t width, std::uint32_t height) {
  zwlr_layer_surface_v1_ack_configure(layer_, serial);
  // A compositor that leaves the size to the client gets the primary monitor's, as X does.
  const int new_width = width > 0 ? static_cast<int>(width) : std::max(width_, 1);
  const int new_height = height > 0 ? static_cast<int>(height) : std::max(height_, 1);
  if (!configured_ || new_width != width_ || new_height != height_) {
    Resize(new_width, new_height);
  }
  configured_ = true;
  // Painted at once: a configured surface shows nothing until its first buffer.
  Paint();
}

void LayerSurface::OnClosed() {
  // The output went away; a later Map makes the surface again where the compositor chooses.
  Unmap();
}

void LayerSurface::Resize(int width, int height) {
  // An image made off screen for this size is kept; the form is painted whole either way,
  // since a hidden form asks for no repaints and may have changed since.
  const bool same_size = form_image_ != nullptr &&
                         cairo_image_surface_get_width(form_image_) == width &&
                         cairo_image_surface_get_height(form_image_) == height;
  if (!same_size) {
    DropBuffers();
    if (form_image_ != nullptr) {
      cairo_surface_destroy(form_image_);
    }
    form_image_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
  }
  width_ = width;
  height_ = height;
  cairo_region_destroy(damage_);
  cairo_region_destroy(frame_damage_);
  cairo_rectangle_int_t all{0, 0, width_, height_};
  damage_ = cairo_region_create_rectangle(&all);
  frame_damage_ = cairo_region_create_rectangle(&all);
}

void LayerSurface::DropBuffers() {
  for (Buffer& buffer : buffers_) {
    if (buffer.buffer != nullptr) {
      wl_buffer_destroy(buffer.buffer);
    }
    if (buffer.image != nullptr) {
      cairo_surface_destroy(buffer.image);
    }
    if (buffer.data != nullptr) {
      munmap(buffer.data, buffer.size);
    }
    if (buffer.stale != nullptr) {
      cairo_region_destroy(buffer.stale);
    }
    buffer = Buffer{};
  }
}

LayerSurface::Buffer* LayerSurface::FreeBuffer() {
  for (Buffer& buffer : buffers_) {
    if (!buffer.busy) {
      return MakeBuffer(buffer) ? &buffer : nullptr;
    }
  }
  return nullptr;
}

bool LayerSurface::MakeBuffer(Buffer& buffer) {
  if (buffer.buffer != nullptr) {
    return true;
  }
  const int stride = cairo_format_stride_for_width(CAIRO_FORMAT_ARGB32, width_);
  const std::size_t size = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height_);
  const int fd = memfd_create(kNamespace, MFD_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  void* data = ftruncate(fd, static_cast<off_t>(size)) == 0
                   ? mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0)
                   : MAP_FAILED;
  if (data == MAP_FAILED) {
    close(fd);
    return false;
  }
  wl_shm_pool* pool = wl_shm_create_pool(connection_.shm(), fd, static_cast<std::int32_t>(size));
  // Cairo's ARGB32 is premultiplied and in native order, which is ARGB8888 on the
  // little-endian machines this program is built for.
  buffer.buffer =
      wl_shm_pool_create_buffer(pool, 0, width_, height_, stride, WL_SHM_FORMAT_ARGB8888);
  wl_shm_pool_destroy(pool);
  close(fd);
  wl_buffer_add_listener(buffer.buffer, &LayerSurfaceListeners::kBuffer, this);
  buffer.data = data;
  buffer.size = size;
  buffer.image = cairo_image_surface_create_for_data(static_cast<unsigned char*>(data),
                                                     CAIRO_FORMAT_ARGB32, width_, height_, stride);
  const cairo_rectangle_int_t all{0, 0, width_, height_};
  buffer.stale = cairo_region_create_rectangle(&all);
  return true;
}

void LayerSurface::OnBufferReleased(wl_buffer* released) {
  for (Buffer& buffer : buffers_) {
    if (buffer.buffer == released) {
      buffer.busy = false;
    }
  }
  if (!cairo_region_is_empty(frame_damage_) || !cairo_region_is_empty(damage_)) {
    SchedulePaint();
  }
}

void LayerSurface::SchedulePaint() {
  if (paint_source_ == 0) {
    // After the events and timers that are due, so a burst of changes paints once.
    paint_source_ = g_idle_add_full(G_PRIORITY_HIGH_IDLE, PaintSoon, this, nullptr);
  }
}

gboolean LayerSurface::PaintSoon(gpointer self) {
  auto* surface = static_cast<LayerSurface*>(self);
  surface->paint_source_ = 0;
  surface->Paint();
  return G_SOURCE_REMOVE;
}

void LayerSurface::PaintForm() {
  const int areas = cairo_region_num_rectangles(damage_);
  for (int i = 0; i < areas; ++i) {
    cairo_rectangle_int_t area;
    cairo_region_get_rectangle(damage_, i, &area);
    cairo_t* cr = cairo_create(form_image_);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
    cairo_clip(cr);
    cairo_scale(cr, scale_, scale_);
    const RectF dirty{area.x / scale_, area.y / scale_, area.width / scale_, area.height / scale_};
    {
      CairoPainter painter(cr, text_);
      events_.OnPaint(painter, dirty);
    }
    cairo_destroy(cr);
  }
  cairo_region_union(frame_damage_, damage_);
  cairo_region_destroy(damage_);
  damage_ = cairo_region_create();
}

void LayerSurface::ComposeFrame(Buffer& buffer) {
  // Only what changed since this buffer was last composed: the rest of it holds that frame.
  // The whole image at 1920 x 1080 costs about 10 ms, where a tick's line is a strip.
  if (cairo_region_is_empty(buffer.stale)) {
    return;
  }
  cairo_surface_flush(form_image_);
  cairo_t* cr = cairo_create(buffer.image);
  const int areas = cairo_region_num_rectangles(buffer.stale);
  for (int i = 0; i < areas; ++i) {
    cairo_rectangle_int_t area;
    cairo_region_get_rectangle(buffer.stale, i, &area);
    cairo_rectangle(cr, area.x, area.y, area.width, area.height);
  }
  cairo_clip(cr);
  // There the buffer holds an earlier frame: it is cleared, and the form laid over it at its
  // opacity.
  cairo_set_operator(cr, CAIRO_OPERATOR_CLEAR);
  cairo_paint(cr);
  cairo_set_operator(cr, CAIRO_OPERATOR_OVER);
  cairo_set_source_surface(cr, form_image_, 0, 0);
  cairo_paint_with_alpha(cr, alpha_ / 255.0);
  cairo_destroy(cr);
  cairo_surface_flush(buffer.image);
  cairo_region_destroy(buffer.stale);
  buffer.stale = cairo_region_create();
}

void LayerSurface::Paint() {
  if (!configured_ || surface_ == nullptr) {
    return;
  }
  // The form's damaged areas into the form's own image.
  PaintForm();
  if (cairo_region_is_empty(frame_damage_)) {
    return;
  }
  Buffer* buffer = FreeBuffer();
  if (buffer == nullptr) {
    return;  // both are on screen: the next release paints
  }
  // What changed since the last frame is owed to both buffers, the one on screen included.
  for (Buffer& each : buffers_) {
    if (each.stale != nullptr) {
      cairo_region_union(each.stale, frame_damage_);
    }
  }
  ComposeFrame(*buffer);
  wl_surface_attach(surface_, buffer->buffer, 0, 0);
  const int changed = cairo_region_num_rectangles(frame_damage_);
  for (int i = 0; i < changed; ++i) {
    cairo_rectangle_int_t area;
    cairo_region_get_rectangle(frame_damage_, i, &area);
    wl_surface_damage(surface_, area.x, area.y, area.width, area.height);
  }
  wl_surface_commit(surface_);
  WaitForKeyboard();
  wl_display_flush(connection_.display());
  buffer->busy = true;
  cairo_region_destroy(frame_damage_);
  frame_damage_ = cairo_region_create();
}

void LayerSurface::OnPointerEnter(double x, double y) {
  OnPointerMotion(x, y);
}

void LayerSurface::OnPointerMotion(double x, double y) {
  pointer_x_ = x;
  pointer_y_ = y;
  events_.OnPointerMove(x / scale_, y / scale_);
}

void LayerSurface::OnPointerLeave() {
  events_.OnPointerMove(-1, -1);
}

void LayerSurface::OnPointerButton(std::uint32_t button, bool pressed, std::uint32_t time_ms) {
  const std::optional<unsigned> x_button = ToXButton(button);
  if (!x_button) {
    return;
  }
  const auto pointer_button = ToPointerButton(*x_button);
  const int x = static_cast<int>(pointer_x_);
  const int y = static_cast<int>(pointer_y_);
  if (pressed) {
    if (clicks_.OnPress(*x_button, x, y, time_ms) == ClickTracker::Press::kDouble) {
      events_.OnDoubleClick(*pointer_button, x / scale_, y / scale_);
    }
  } else if (const auto click = clicks_.OnRelease(*x_button)) {
    events_.OnClick(*pointer_button, click->x / scale_, click->y / scale_);
  }
}

void LayerSurface::OnKeyboardFocus(bool focused) {
  keyboard_focus_ = focused;
  focus_wait_.FocusChanged(focused);
  if (!focused && holds_keyboard_ && configured_) {
    TakeKeyboardBack();
  }
}

void LayerSurface::OnKey(std::uint32_t key, bool pressed) {
  if (!pressed) {
    return;
  }
  switch (key) {
    case KEY_ESC:
      events_.OnKeyPress(27);
      break;
    case KEY_ENTER:
    case KEY_KPENTER:
      events_.OnKeyPress(13);
      break;
    case KEY_BACKSPACE:
      events_.OnKeyPress(8);
      break;
    case KEY_TAB:
      events_.OnKeyPress(9);
      break;
    default:
      break;
  }
}

void LayerSurface::TakeKeyboardBack() {
  // KWin moves the keyboard to a window it activates (a new one, or one a script or the task
  // manager activates) even from an exclusive overlay, and gives it back to a layer surface
  // whose keyboard interactivity turns exclusive: so it is turned off and on again, in two
  // commits, each time the keyboard leaves the surface while it holds the keyboard.
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_NONE);
  wl_surface_commit(surface_);
  zwlr_layer_surface_v1_set_keyboard_interactivity(
      layer_, ZWLR_LAYER_SURFACE_V1_KEYBOARD_INTERACTIVITY_EXCLUSIVE);
  wl_surface_commit(surface_);
  // Until KWin answers the new request the surface is without the keyboard by its own doing.
  if (focus_wait_.waiting()) {
    focus_wait_.AskedAgain(g_get_monotonic_time());
    SyncForFocus();
  }
  wl_display_flush(connection_.display());
}

void LayerSurface::SyncForFocus() {
  if (focus_sync_ != nullptr) {
    wl_callback_destroy(focus_sync_);
  }
  focus_sync_ = wl_display_sync(connection_.display());
  wl_callback_add_listener(focus_sync_, &LayerSurfaceListeners::kFocusSync, this);
}

void LayerSurface::WaitForKeyboard() {
  // From the first frame that asks for the keyboard: the compositor gives the focus when it
  // maps the surface, and what it sends before the round trip's answer tells.
  if (!holds_keyboard_ || focus_wait_.waiting()) {
    return;
  }
  focus_wait_.FrameShown(g_get_monotonic_time());
  SyncForFocus();
}

void LayerSurface::OnFocusSync() {
  wl_callback_destroy(focus_sync_);
  focus_sync_ = nullptr;
  focus_wait_.CompositorCaughtUp();
}

void LayerSurface::StopWaitingForKeyboard() {
  if (focus_sync_ != nullptr) {
    wl_callback_destroy(focus_sync_);
    focus_sync_ = nullptr;
  }
  focus_wait_.Stop();
}

bool LayerSurface::KeyboardRefused() const {
  return holds_keyboard_ && surface_ != nullptr && connection_.keyboard_settled() &&
         focus_wait_.Refused(g_get_monotonic_time());
}

}  // namespace kt::gtk
