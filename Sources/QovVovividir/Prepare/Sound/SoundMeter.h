#pragma once

#include <QPixmap>
#include <QWidget>

#include <vector>

namespace QovVovividir {

// A vertical level meter 44 pt wide: "Clip" and its lamp on top, and below them, taking the
// rest of the height, a decibel scale beside a bar lit from the bottom to `fraction` of its
// height: green to 0.8 of it (−12 dBFS), amber to 0.95 (−3 dBFS), red above, with hard edges
// between the colours. The lamp lights red from 0.995 (−0.3 dBFS). A fraction outside 0 … 1, or
// not a number, is drawn as the nearer end. It draws the fraction it is given, with no hold or
// smoothing of its own: the engine's readings already fall back slowly. Hidden from assistive
// technology: the strips speak for their faders instead. Main queue only.
class SoundMeter final : public QWidget {
 public:
  explicit SoundMeter(QWidget* parent = nullptr);

  static constexpr int meterWidth = 44;
  static constexpr double clipsFrom = 0.995;

  double fraction() const { return fraction_; }
  // Repaints only when the fraction drawn changes.
  void setFraction(double fraction);

  // The height of the scale and the bar in a meter this high.
  static double bodyHeight(double height);
  // The scale's marks, in dB below full scale, for a body that high: every 6 dB above 300 pt,
  // every 12 dB otherwise.
  static std::vector<int> marks(double bodyHeight);
  // The centre of a mark's label from the body's top, kept 5 pt inside either end.
  static double markCentre(int mark, double bodyHeight);
  static bool clips(double fraction);

  // Draws the meter at the painter's origin, at its own size.
  void paint(QPainter& painter);

  QSize sizeHint() const override { return {meterWidth, 160}; }
  QSize minimumSizeHint() const override { return {meterWidth, 40}; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  static double wordWidth();
  static double lampLeft();
  void paintWords(QPainter& painter) const;
  void paintLamp(QPainter& painter) const;
  void paintScale(QPainter& painter, double top, double height) const;
  static double barLeft();
  static QPixmap picture(QSizeF size, double ratio);
  void drawParts(double ratio);

  double fraction_ = 0;
  // What is drawn once for a size and pixel ratio: "Clip" and the scale, the empty bar and the
  // bar wholly lit.
  QSize drawnSize_;
  double drawnRatio_ = 0;
  QPixmap words_;
  QPixmap emptyBar_;
  QPixmap litBar_;
};

}  // namespace QovVovividir
