#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

#include "StreamBase/SourceID.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Setup/SetupAnswers.h"

class QComboBox;
class QLabel;

namespace QovVovividir {

// The row that names which input carries the church's picture: its label, a picker of the inputs
// that have a picture ("firstrun.picture"), which offers a prompt entry standing for no input
// only while none is saved, and an amber line while there is no input to pick. Each pick made by
// the operator is handed to `choose` (none for the prompt); what the picker shows is set only
// from the saved answers.
class PictureChoice final : public QWidget {
 public:
  using Choose = std::function<void(const std::optional<StreamBase::SourceID>&)>;

  explicit PictureChoice(Choose choose, QWidget* parent = nullptr);

  // Shows the inputs for the switching answered, with the saved picture picked.
  void display(Studio::SetupAnswers::Switching switching,
               const std::optional<StreamBase::SourceID>& picture,
               const Studio::InputActions::List& pictures);

  QComboBox& picker() const { return *picker_; }

 private:
  struct Shown {
    Studio::SetupAnswers::Switching switching;
    std::optional<StreamBase::SourceID> picture;
    std::vector<std::pair<std::string, std::string>> entries;
    bool operator==(const Shown&) const = default;
  };

  void picked(int index);

  const Choose choose_;
  QLabel* label_;
  QComboBox* picker_;
  QLabel* missing_;
  std::optional<Shown> shown_;
};

}  // namespace QovVovividir
