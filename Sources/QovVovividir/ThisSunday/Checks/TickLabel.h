#pragma once

#include <QString>
#include <QWidget>

#include <string>

namespace QovVovividir {

class OneLineText;

// The label of a check that is fine: its symbol in green, 8 pt before its title in the body
// font and colour, on one line (cut with an ellipsis when the column is narrower than the
// title). Main queue only.
class TickLabel final : public QWidget {
 public:
  TickLabel(const QString& title, std::string symbol, QWidget* parent = nullptr);

  const OneLineText& title() const { return *title_; }

 private:
  OneLineText* title_;
};

}  // namespace QovVovividir
