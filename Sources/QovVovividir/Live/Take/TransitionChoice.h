#pragma once

#include <functional>

#include <QString>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// One of the Take column's two transition choices: its title in the control font on a box of
// corner radius 6, `Theme::hover` with the main text colour while chosen, `Theme::control` with
// the secondary one otherwise; the column's width and at least 32 pt high.
class TransitionChoice : public HoverButton {
 public:
  TransitionChoice(const QString& title, std::function<void()> choose, QWidget* parent = nullptr);

  void setChosen(bool chosen);
  bool isChosen() const { return chosen_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool chosen_ = false;
};

}  // namespace QovVovividir
