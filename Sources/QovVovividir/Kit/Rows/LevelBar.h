#pragma once

#include <QColor>
#include <QWidget>

namespace QovVovividir {

// A horizontal level bar: a capsule track of `Theme::hover` taking the space it is given and,
// from the leading edge, a capsule filled to `fraction` of the width, green up to the loud mark
// and amber above it. A fraction outside 0 … 1 (or not a number) is drawn as the nearest end
// of the track, never beyond it. Nothing is animated. Main queue only.
class LevelBar final : public QWidget {
 public:
  explicit LevelBar(double fraction = 0, QWidget* parent = nullptr);

  double fraction() const { return fraction_; }
  void setFraction(double fraction);

  // The fill's colour for that fraction.
  static QColor colour(double fraction);

  QSize sizeHint() const override { return {96, 8}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double fraction_;
};

}  // namespace QovVovividir
