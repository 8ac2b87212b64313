#pragma once

#include <string>
#include <string_view>

#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "QovVovividir/Kit/Look/QovButtonStyle.h"
#include "QovVovividir/Kit/Text/SymbolTitle.h"

namespace QovVovividir {

// A text button in the studio's button style: one line of title in the control font, the box
// shrunk to 96 % about its centre while pressed and drawn at 40 % while disabled; only the
// rounded box answers the pointer. Nothing is animated.
class QovButton : public HoverButton {
 public:
  QovButton(std::string_view title, QovButtonStyle style, QWidget* parent = nullptr);

  const QovButtonStyle& buttonStyle() const { return style_; }
  // A button whose look follows a state (the music break's red while it is on).
  void setButtonStyle(QovButtonStyle style);

  // A symbol before the title, or in its place when `alone`; the title stays the button's text,
  // so it is still what accessibility reads.
  void setSymbol(std::string symbol, bool alone);
  // The same, the symbol before the title, in its place or after it.
  void setSymbol(std::string symbol, SymbolPlace place);
  const std::string& symbol() const { return symbol_; }

  // Lets the face (symbol and title together) shrink down to `least` of its size before the
  // title is cut, where the button is too narrow for it; 1, the standard, only cuts.
  void setLeastScale(double least);
  // The scale the face is drawn at at the present width.
  double faceScale() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool hitButton(const QPoint& position) const override;

 private:
  QovButtonStyle style_;
  std::string symbol_;
  SymbolPlace symbolPlace_ = SymbolPlace::before;
  double leastScale_ = 1;
};

}  // namespace QovVovividir
