#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

#include "platform/image_api.h"

namespace kt::fakes {

// A picture that knows its name (a built-in name or a file's path), so that tests can see
// which picture an element shows.
class FakePicture : public PictureData {
 public:
  FakePicture(std::string name, int width, int height)
      : name_(std::move(name)), width_(width), height_(height) {}
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  int width_;
  int height_;
};

// Name of the picture an element holds, "" for none (handle 0).
inline std::string PictureName(const SharedPicture& picture) {
  // The cast gives null both for an empty pointer and for a picture of another class, so either
  // one yields "".
  const auto* fake = dynamic_cast<const FakePicture*>(picture.get());
  return fake ? fake->name() : std::string();
}

// The built-in pictures at their sizes, and a made-up file system of user pictures.
class FakeImageApi : public ImageApi {
 public:
  enum class FileKind { kPicture, kEmptyPicture, kCorrupt };

  FakeImageApi() {
    const std::pair<const char*, std::pair<int, int>> sizes[] = {{"imAid", {800, 400}},
                                                                 {"imEye", {125, 159}},
                                                                 {"imWater", {126, 159}},
                                                                 {"imMove", {127, 159}},
                                                                 {"imMode0", {32, 32}},
                                                                 {"imMode1", {32, 32}},
                                                                 {"imMode2", {32, 32}},
                                                                 {"imMode3", {32, 32}},
                                                                 {"imN", {32, 32}},
                                                                 {"imA", {32, 32}},
                                                                 {"imErr", {32, 32}},
                                                                 {"imZ", {32, 32}},
                                                                 {"imPWD0", {32, 32}},
                                                                 {"imPWD1", {32, 32}},
                                                                 {"imPWD2", {32, 32}},
                                                                 {"cursorHand", {32, 32}},
                                                                 {"appIcon32", {32, 32}},
                                                                 {"appIcon16", {16, 16}},
                                                                 {"cfPanel", {368, 368}},
                                                                 {"cfWork", {87, 81}},
                                                                 {"cfRest", {67, 67}},
                                                                 {"cfClose", {77, 77}},
                                                                 {"cfExit", {16, 16}},
                                                                 {"cfView", {16, 16}},
                                                                 {"cfList", {320, 280}},
                                                                 {"cfAppend", {24, 24}},
                                                                 {"cfRemove", {24, 24}},
                                                                 {"cfHide", {24, 24}},
                                                                 {"cfNaturalBreaks0", {16, 16}},
                                                                 {"cfNaturalBreaks1", {16, 16}}};
    for (const auto& [name, size] : sizes) {
      builtin_[name] = std::make_shared<FakePicture>(name, size.first, size.second);
    }
  }

  SharedPicture BuiltinPicture(std::string_view name) override {
    const auto it = builtin_.find(std::string(name));
    return it == builtin_.end() ? nullptr : it->second;
  }
  // True for empty and corrupt files too, since only the path is checked; their trouble shows up
  // in DecodeFile.
  bool FileExists(std::string_view path) override { return files_.contains(std::string(path)); }
  DecodedPicture DecodeFile(std::string_view path, int box_width, int box_height) override {
    // Counted before the lookup, so failed decodes are included and the box is recorded for them
    // as well.
    ++decodes_;
    last_box_ = {box_width, box_height};
    const auto it = files_.find(std::string(path));
    if (it == files_.end()) {
      return {nullptr, kPictureErrorFileUnreadable, "File not found"};
    }
    switch (it->second) {
      case FileKind::kPicture:
        // The picture takes the size of the box as it is, with no proportions kept: a 200 by 100
        // box gives a 200 by 100 picture. Each decode makes a new object.
        return {std::make_shared<FakePicture>(std::string(path), box_width, box_height), 0, {}};
      case FileKind::kEmptyPicture:
        // Unlike the corrupt case, no error code or message is filled in here.
        return {};
      case FileKind::kCorrupt:
        return {nullptr, kPictureErrorInvalid, "Invalid picture"};
    }
    return {};
  }

  void AddFile(std::string path, FileKind kind = FileKind::kPicture) {
    // Adding a path again replaces its kind, so a test can turn a good file into a corrupt one
    // midway.
    files_[std::move(path)] = kind;
  }
  int decodes() const { return decodes_; }
  std::pair<int, int> last_box() const { return last_box_; }

 private:
  std::map<std::string, SharedPicture> builtin_;
  std::map<std::string, FileKind> files_;
  int decodes_ = 0;
  std::pair<int, int> last_box_;
};

}  // namespace kt::fakes
