#pragma once

#include <QString>
#include <QWidget>

#include <functional>

class QMouseEvent;

namespace QovVovividir {

// A vertical volume fader 28 pt wide taking the height it is given: a 4 pt track and a 22 × 12
// knob raised by (h − 12) · `fraction` from the bottom. A press anywhere on it, and every move
// while pressed, calls `set` with the position that puts the knob's centre under the pointer;
// there is no separate end of a drag. Its owner decides what it speaks for: assistive
// technology finds one slider with the owner's label and value words, and, when the owner
// gives `adjust`, the increase and decrease actions, which call it with +1 or −1. Main queue
// only.
class SoundFader final : public QWidget {
 public:
  using Set = std::function<void(double position)>;

  struct Speech {
    QString label;
    std::function<QString()> value;
    // None: the fader offers no actions.
    std::function<void(int step)> adjust;
  };

  SoundFader(double fraction, Set set, Speech speech, QWidget* parent = nullptr);

  static constexpr int faderWidth = 28;
  static constexpr double knobHeight = 12;

  double fraction() const { return fraction_; }
  void setFraction(double fraction);
  const Speech& speech() const { return speech_; }

  // The position a pointer `y` from the top of a fader `height` high asks for, within 0 … 1.
  static double positionAt(double y, double height);
  // The knob's top edge on a fader that high.
  static double knobTop(double fraction, double height);

  QSize sizeHint() const override { return {faderWidth, 160}; }
  QSize minimumSizeHint() const override { return {faderWidth, 13}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void drag(QMouseEvent* event);

  double fraction_;
  const Set set_;
  const Speech speech_;
};

}  // namespace QovVovividir
