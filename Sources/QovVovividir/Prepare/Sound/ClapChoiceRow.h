#pragma once

#include <QString>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

class SymbolView;

// A choice of the clap wizard's lists: a radio symbol, the input's name on one line and, at the
// trailing edge, the owner's detail (a meter or a thumbnail), on a rounded rectangle that shows
// whether it is chosen. At least 44 pt high; the whole row takes presses, and assistive
// technology reads it as a button, selected while chosen. Main queue only.
class ClapChoiceRow final : public HoverButton {
 public:
  ClapChoiceRow(const QString& name, QWidget* detail, QWidget* parent = nullptr);

  bool isChosen() const { return chosen_; }
  void setChosen(bool chosen);
  QWidget& detail() const { return *detail_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SymbolView* unchosen_;
  SymbolView* chosenSymbol_;
  QWidget* detail_;
  bool chosen_ = false;
};

}  // namespace QovVovividir
