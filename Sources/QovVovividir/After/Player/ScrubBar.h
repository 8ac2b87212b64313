#pragma once

#include <QWidget>

#include <functional>

namespace QovVovividir {

// The player's scrub bar: a white track at a quarter opacity across the bar and a white fill
// as far as the time has come, both 4 pt capsules centred in the bar's height. The whole bar
// takes presses and drags: at every move the player is asked for the time under the pointer,
// the bar's width standing for the whole length, never before 0 but beyond the end when the
// pointer is. Main queue only.
class ScrubBar final : public QWidget {
 public:
  explicit ScrubBar(std::function<void(double seconds)> seek, QWidget* parent = nullptr);

  // The time and the length the bar shows.
  void show(double seconds, double duration);

  // The fill's width: `seconds` over the length (a length under 1 s counting as 1 s), never
  // beyond the bar.
  static double fillWidth(double width, double seconds, double duration);
  // The time a pointer at `x` asks for.
  static double timeAt(double x, double width, double duration);

  double seconds() const { return seconds_; }
  double duration() const { return duration_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void seekTo(double x);

  std::function<void(double)> seek_;
  double seconds_ = 0;
  double duration_ = 0;
};

}  // namespace QovVovividir
