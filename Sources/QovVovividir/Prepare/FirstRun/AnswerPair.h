#pragma once

#include <QWidget>

#include <functional>
#include <optional>

namespace QovVovividir {

class QovButton;

// A yes-or-no question's two buttons, 32 high and as wide as their titles: the one of the answer
// given is primary, the other secondary, and both secondary while it is unanswered. A press only
// hands its answer to `answer`; the owner shows what follows.
class AnswerPair final : public QWidget {
 public:
  struct Titles {
    const char* yes;
    const char* no;
    const char* yesIdentifier;
    const char* noIdentifier;
  };

  AnswerPair(Titles titles, std::function<void(bool)> answer, QWidget* parent = nullptr);

  void display(std::optional<bool> answered);

 private:
  QovButton* yes_;
  QovButton* no_;
};

}  // namespace QovVovividir
