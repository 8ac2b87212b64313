#pragma once

#include <QAbstractButton>
#include <QImage>

#include <filesystem>
#include <optional>

#include "Platform/Dispatch/MainQueue.h"

namespace QovVovividir {

// The stream thumbnail's 192 by 108 box ("sunday.thumbnail"): the picture in the file, resized
// to fill the box, or "No thumbnail" while there is no file or it gives no picture. Without a
// file it is disabled and its help says so; with one, pressing it is the form's to answer. The
// file is read off the main queue each time it is given again. Main queue only.
class ThumbnailBox final : public QAbstractButton {
 public:
  ThumbnailBox(Platform::MainQueue& main, QWidget* parent = nullptr);

  // The thumbnail's file, read now; none: no thumbnail.
  void showFile(const std::optional<std::filesystem::path>& file);
  // The picture shown; null while the words are.
  const QImage& picture() const { return picture_; }

  QSize sizeHint() const override;

  static constexpr const char* noThumbnail = "No thumbnail";
  static constexpr const char* noneChosen = "No thumbnail chosen";
  static constexpr const char* showIt = "Show it in the file manager, to upload it";

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Platform::MainQueue& main_;
  std::optional<std::filesystem::path> file_;
  QImage picture_;
};

}  // namespace QovVovividir
