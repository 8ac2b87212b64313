#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

#include <string>

namespace QovVovividir {

// The one-line status of a library item: a symbol, then its text, cut short at its end when
// too long, both in the 12 pt regular face and in one colour. Main queue only.
class StateLine final : public QWidget {
 public:
  struct Line {
    std::string text;
    // A system symbol's name.
    std::string symbol;
    QColor colour;
    bool operator==(const Line&) const = default;
  };

  explicit StateLine(Line line, QWidget* parent = nullptr);

  const Line& line() const { return line_; }
  // Drawn again; the same line changes nothing.
  void setLine(Line line);
  // The text as drawn at the present width: one line, cut with an ellipsis when it must be.
  QString drawnText() const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  double symbolSide() const;
  double textRoom() const;

  Line line_;
};

}  // namespace QovVovividir
