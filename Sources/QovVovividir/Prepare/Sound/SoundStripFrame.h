#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

namespace QovVovividir {

class SoundFader;
class SoundMeter;

// The body of a mixer strip: exactly 150 pt wide, a column 12 pt in from every side with 8 pt
// between its items, on a panel-coloured rounded rectangle (corners of 10) with a border drawn
// inside its edge in the colour and width the strip asks for. Main queue only.
class SoundStripFrame : public QWidget {
 public:
  static constexpr int stripWidth = 150;

  explicit SoundStripFrame(QWidget* parent = nullptr);

  QVBoxLayout* column() const { return column_; }
  void setBorder(const QColor& colour, double thickness);
  const QColor& borderColour() const { return borderColour_; }
  double borderWidth() const { return borderWidth_; }

  // The meter beside the fader, bottom-aligned, 8 pt apart, at least 160 pt high and taking
  // any height the strip is given.
  static QHBoxLayout* levelRow(SoundMeter* meter, SoundFader* fader);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* column_;
  QColor borderColour_;
  double borderWidth_ = 1;
};

}  // namespace QovVovividir
