#include <string>

#include "core/error.h"
#include "ui/rest_screen/fm_main.h"

namespace kt::ui {

void fmMain::ShowClip(std::string_view path) {
  bool builtin = path.empty() || !images_.FileExists(path);
  if (!builtin) {
    if (imEyesAid.GetPicture().IsEmpty()) {
      imEyesAid.SetPicture(imAid.GetPicture());
    }
    DecodedPicture decoded =
        images_.DecodeFile(path, static_cast<int>(imAid.Width()), static_cast<int>(imAid.Height()));
    if (decoded.error_number != 0) {
      throw Error(decoded.error_number, "NextClip", decoded.error_description);
    }
    imAid.SetPicture(Picture(std::move(decoded.picture)));
    builtin = imAid.GetPicture().IsEmpty();
  }
  if (builtin && !imEyesAid.GetPicture().IsEmpty()) {
    imAid.SetPicture(imEyesAid.GetPicture());
  }
}

}  // namespace kt::ui
