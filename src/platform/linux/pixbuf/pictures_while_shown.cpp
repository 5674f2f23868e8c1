#include "platform/linux/pixbuf/pictures_while_shown.h"

#include "platform/linux/pixbuf/pixbuf_image_api.h"

namespace kt::gtk {

PicturesWhileShown::~PicturesWhileShown() {
  if (let_go_source_ != 0) {
    g_source_remove(let_go_source_);
  }
}

void PicturesWhileShown::KeepOnlyWhileShown(PixbufImageApi& images) {
  images_ = &images;
  // The start-up decodes the forms' pictures as it makes them; unless a form shows by the time
  // the loop first runs, they go then, and the first work period holds none of them.
  if (forms_shown_ == 0 && let_go_source_ == 0) {
    let_go_source_ = g_idle_add(LetPixelsGo, this);
  }
}

void PicturesWhileShown::OnFormShown(bool shown) {
  forms_shown_ += shown ? 1 : -1;
  if (shown && let_go_source_ != 0) {
    g_source_remove(let_go_source_);
    let_go_source_ = 0;
  }
  if (forms_shown_ == 0 && images_ != nullptr && let_go_source_ == 0) {
    let_go_source_ = g_idle_add(LetPixelsGo, this);
  }
}

void PicturesWhileShown::MakePixels() {
  if (images_ != nullptr) {
    images_->MakePixels();
  }
}

gboolean PicturesWhileShown::LetPixelsGo(gpointer self) {
  auto* pictures = static_cast<PicturesWhileShown*>(self);
  pictures->let_go_source_ = 0;
  if (pictures->forms_shown_ == 0) {
    // Gives the freed heap back to the system too.
    pictures->images_->LetPixelsGo();
  }
  return G_SOURCE_REMOVE;
}

}  // namespace kt::gtk
