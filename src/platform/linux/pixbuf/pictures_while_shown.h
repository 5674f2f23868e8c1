#pragma once

#include <glib.h>

namespace kt::gtk {

class PixbufImageApi;

// Keeps the pictures' pixels only while a form shows: the forms tell it when they show and
// hide, and once the last one is hidden the pixels go, right after the handler that hid it
// (so that a picture that handler decoded goes too) unless a form shows again first. The
// pictures' next paint, or a preparation before it, decodes them again.
class PicturesWhileShown {
 public:
  PicturesWhileShown() = default;
  PicturesWhileShown(const PicturesWhileShown&) = delete;
  PicturesWhileShown& operator=(const PicturesWhileShown&) = delete;
  ~PicturesWhileShown();

  // From now on the pixels of `images`' pictures go while no form shows, starting with the
  // loop's first turn unless a form shows by then; until this call none go. `images`
  // outlives this.
  void KeepOnlyWhileShown(PixbufImageApi& images);
  // Each form, when its shown state changes.
  void OnFormShown(bool shown);
  // Ahead of a rest that nothing prepares by painting off screen: every picture decoded again.
  void MakePixels();

 private:
  static gboolean LetPixelsGo(gpointer self);

  PixbufImageApi* images_ = nullptr;
  int forms_shown_ = 0;
  guint let_go_source_ = 0;
};

}  // namespace kt::gtk
