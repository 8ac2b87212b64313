#pragma once

#include <QString>

#include <string>

#include "QovVovividir/Kit/Controls/HoverButton.h"

namespace QovVovividir {

// A button that reads as a link: its title (after a symbol, when one is named) in the
// palette's accent colour, in the body font, with no box; only the drawn title answers clicks.
class LinkButton final : public HoverButton {
 public:
  LinkButton(const QString& title, std::string symbol = {}, QWidget* parent = nullptr);

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double symbolWidth() const;

  std::string symbol_;
};

}  // namespace QovVovividir
