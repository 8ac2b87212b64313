#pragma once

#include <QAbstractButton>
#include <QRect>
#include <QWidget>

#include <filesystem>
#include <optional>
#include <string>

#include "QovVovividir/Library/Previews/PreviewSource.h"

namespace QovVovividir {

class OneLineText;
class PreviewImage;

// One picture or album of a shelf: a 16:9 preview, its title and detail on one line each, the
// whole rectangle a button. The border is drawn inside the box (2 pt Theme::text() when
// selected, 1 pt hairline otherwise), so selecting never changes the size.
class LibraryTile final : public QAbstractButton {
 public:
  explicit LibraryTile(PreviewSource source, QWidget* parent = nullptr);
  // As PreviewImage::setPicture.
  void setPicture(std::optional<std::string> address, std::string version,
                  std::optional<std::filesystem::path> file);
  void setTitle(const std::string& title);
  void setDetail(const std::string& detail);
  void setSelected(bool selected);
  bool isSelected() const { return selected_; }
  // A small view laid 6 pt in from the preview's top-right corner (a badge, a spinner); the tile
  // takes it; nullptr removes the one there.
  void setCorner(QWidget* corner);

  // The parts as laid out, for the views that measure them.
  const PreviewImage& preview() const { return *preview_; }
  QWidget* corner() const { return corner_; }
  const OneLineText& titleLine() const { return *title_; }
  const OneLineText& detailLine() const { return *detail_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  int previewHeight(int width) const;
  void place();

  PreviewImage* preview_;
  QWidget* border_;
  OneLineText* title_;
  OneLineText* detail_;
  QWidget* corner_ = nullptr;
  bool selected_ = false;
};

}  // namespace QovVovividir
