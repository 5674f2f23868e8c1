#pragma once

#include <string>

namespace kt::gtk {

// Whether the picture file at `path` declares more than kMaxPicturePixels. Only the file's
// head is read (gdk-pixbuf stops its loader once the size is known), so a picture bomb costs
// nothing. False also when the size cannot be learned: decoding then says what is wrong.
bool DeclaresTooManyPixels(const std::string& path);

}  // namespace kt::gtk
