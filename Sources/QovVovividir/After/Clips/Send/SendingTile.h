#pragma once

#include <QColor>
#include <QWidget>

#include <string>

namespace QovVovividir {

// A symbol of the sending page in `colour`: on its own (`boxed` false), or at 30 points in the
// middle of an 84-point tile of the control colour, rounded 20 and edged with a hairline.
// Main queue only.
class SendingTile final : public QWidget {
 public:
  SendingTile(std::string symbol, QColor colour, bool boxed, QWidget* parent = nullptr);

  const std::string& symbol() const { return symbol_; }
  void setSymbol(std::string symbol);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::string symbol_;
  const QColor colour_;
  const bool boxed_;
};

}  // namespace QovVovividir
