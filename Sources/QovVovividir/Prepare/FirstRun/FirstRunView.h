#pragma once

#include <QWidget>

#include <functional>

#include "QovVovividir/Kit/Marks/Observations.h"
#include "Studio/Session/Rig.h"

class QLabel;
class QScrollArea;

namespace QovVovividir {

class QovButton;

// The first-run welcome ("firstrun"): a header, the step shown (how the cameras are switched,
// who sends the stream, then the scenes the answers made) and a footer with the step's count
// and its buttons. Next waits for the step's answer to be saved; the questions save every
// answer themselves, so skipping or finishing only calls `done`. Return presses the footer's
// button that has the focus. Main queue only; the rig outlives the view.
class FirstRunView final : public QWidget {
 public:
  FirstRunView(Studio::Rig& rig, std::function<void()> done, QWidget* parent = nullptr);

  int step() const { return step_; }
  // The step's content: the questions, or the scenes review on the last step.
  QWidget* content() const;

  static constexpr int steps = 3;
  static constexpr int widest = 1760;

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void goTo(int step);
  void refresh();
  // Whether the step's answer is saved, so that Next may be pressed.
  bool answered() const;

  Studio::Rig& rig_;
  const std::function<void()> done_;
  int step_ = 1;
  QScrollArea* scroll_;
  QLabel* counter_;
  QovButton* back_;
  QovButton* skip_;
  QovButton* next_;
  QovButton* finish_;
  Observations observations_;
};

}  // namespace QovVovividir
