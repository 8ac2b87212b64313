#pragma once

#include <QWidget>

#include <string>
#include <vector>

#include "Studio/Inputs/InputActions.h"

class QHBoxLayout;

namespace Studio {
class Rig;
}

namespace QovVovividir {

class QovButton;

// "Which sound is the church's mix?": one button a sound offered, in the studio's order, each
// handing its input to the setup actions as the church's mix. No button ever shows as chosen:
// once one is, the studio closes the question.
class MixQuestion final : public QWidget {
 public:
  // The rig outlives the question.
  explicit MixQuestion(Studio::Rig& rig, QWidget* parent = nullptr);

  void display(const Studio::InputActions::List& sounds);

 private:
  Studio::Rig& rig_;
  QHBoxLayout* buttons_;
  std::vector<QovButton*> shown_;
  std::vector<std::pair<std::string, std::string>> shownSounds_;
};

}  // namespace QovVovividir
