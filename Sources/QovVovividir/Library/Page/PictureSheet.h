#pragma once

#include <QDialog>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "QovVovividir/Library/Previews/PreviewSource.h"

namespace QovVovividir {

class PreviewImage;

// The sheet that shows one library picture large: its title, the picture (16:9, 672 × 378
// points) and a note beside "Close". Close and Escape put the sheet down and then run `close`.
// Window-modal, 720 points wide, its height from its content. Main queue only.
class PictureSheet final : public QDialog {
 public:
  struct Inputs {
    std::string title;
    std::optional<std::string> address;
    std::optional<std::filesystem::path> file;
    std::string note;
    std::function<void()> close;
  };

  PictureSheet(PreviewSource previews, Inputs inputs, QWidget* parent = nullptr);

  PreviewImage& picture() const { return *picture_; }

  // Escape, the window's close and "Close".
  void reject() override;

  static constexpr int sheetWidth = 720;

 private:
  Inputs inputs_;
  PreviewImage* picture_;
};

}  // namespace QovVovividir
