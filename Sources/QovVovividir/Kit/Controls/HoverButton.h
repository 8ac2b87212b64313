#pragma once

#include <QAbstractButton>

namespace QovVovividir {

// A button that knows whether the pointer is over it, enabled or not: the kit's controls change
// their fill under the pointer, at once, also while they are dimmed.
class HoverButton : public QAbstractButton {
 public:
  explicit HoverButton(QWidget* parent = nullptr);

  bool hovering() const { return hovering_; }

 protected:
  void enterEvent(QEnterEvent* event) override;
  void leaveEvent(QEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void setHovering(bool hovering);

  bool hovering_ = false;
};

}  // namespace QovVovividir
