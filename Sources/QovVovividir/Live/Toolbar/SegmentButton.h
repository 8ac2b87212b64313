#pragma once

#include <string>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// One segment of a toolbar strip, 26 pt high: its title, after a symbol or only the symbol.
// The current segment reads in the text colour on the hover fill, the others in the secondary
// text colour on nothing. The title stays the button's text whether it is drawn or not, so it
// is what accessibility reads.
class SegmentButton : public HoverButton {
 public:
  static constexpr int height = 26;

  SegmentButton(const QString& title, const QFont& font, QWidget* parent = nullptr);

  bool isCurrent() const { return current_; }
  void setCurrent(bool current);
  // A symbol before the title, or in its place when `alone`.
  void setSymbol(std::string symbol, bool alone);
  bool symbolAlone() const { return symbolAlone_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  bool current_ = false;
  std::string symbol_;
  bool symbolAlone_ = false;
};

}  // namespace QovVovividir
