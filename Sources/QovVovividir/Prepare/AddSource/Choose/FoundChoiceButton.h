#pragma once

#include <QAbstractButton>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"
#include "Studio/Inputs/Choices/SourceChoice.h"

namespace QovVovividir {

// A source the choose step found, as a button: its choice row ("addsource.choice.<name>"),
// marked while picked, reached by Tab and pressed by the space bar as well as by a click on
// the row's card. Main queue only.
class FoundChoiceButton final : public QAbstractButton {
 public:
  FoundChoiceButton(const Studio::SourceChoice& choice, AddKind kind, bool picked,
                    QWidget* parent = nullptr);

  const Studio::SourceChoice& choice() const { return choice_; }
  // Shows the row picked or not, where it is: the list keeps its scroll and the keyboard.
  void setPicked(bool picked);

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& point) const override;
  void resizeEvent(QResizeEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;

 private:
  const Studio::SourceChoice choice_;
  const AddKind kind_;
  bool picked_;
  QWidget* row_;
  // The ring over the row while the keyboard is on the button.
  QWidget* ring_;
};

}  // namespace QovVovividir
