#pragma once

#include <functional>

#include "QovVovividir/Prepare/Page/PrepareCard.h"
#include "QovVovividir/ThisSunday/Ready/ReadyWords.h"

class QLabel;

namespace QovVovividir {

class OneLineText;
class QovButton;
class SymbolView;

// The top of the ready step: a green tick when nothing needs fixing, else an amber warning, the
// status's title and line, and then the way back to the check list ("sunday.ready.check").
// Main queue only.
class ReadyStatusPanel final : public PrepareCard {
 public:
  ReadyStatusPanel(std::function<void()> backToCheck, QWidget* parent = nullptr);

  void present(const ReadyWords::Status& status);

  const OneLineText& title() const { return *title_; }
  const QLabel& line() const { return *line_; }

 private:
  SymbolView* fine_;
  SymbolView* toFix_;
  OneLineText* title_;
  QLabel* line_;
  QovButton* back_;
};

}  // namespace QovVovividir
