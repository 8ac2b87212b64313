#pragma once

#include <QString>
#include <QWidget>

namespace QovVovividir {

class OneLineText;

// The cover of a library item: a 40:19 box fitted into its space, the picture (usually a
// PreviewImage) centred on it and cut at its edges, and the item's name over it on one line in
// bold 18 pt with a soft shadow, centred and kept 8 pt from each side. Main queue only.
class CoverPicture final : public QWidget {
 public:
  static constexpr double aspect = 40.0 / 19.0;

  // Takes the picture as its child; none leaves the box empty.
  CoverPicture(const QString& title, QWidget* picture, QWidget* parent = nullptr);

  QWidget* picture() const { return picture_; }
  // The 40:19 box within the widget.
  QRect box() const;
  // The shown title's line.
  const OneLineText& title() const { return *title_; }

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();

  QWidget* picture_;
  OneLineText* title_;
};

}  // namespace QovVovividir
