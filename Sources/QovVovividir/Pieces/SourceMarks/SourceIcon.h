#pragma once

#include <QColor>
#include <QRectF>
#include <QWidget>

#include <optional>

#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"

class QPainter;

namespace QovVovividir {

// Draws a source mark into the square `square`, in this order: a cluster as a grid of the
// members that have a picture (up to four, rows of two, each 0.46 of the side, 0.08 apart); any
// other mark with a picture as that picture, fitted; a program that is not installed as its
// letters in an outlined box 0.8 of the side wide; a symbol at 0.82 of the side in `symbol`
// (the text colour when none); anything else (a file type without an icon, an own picture that
// cannot be read) as nothing. The pictures are asked for at every drawing, so a program
// installed or removed shows at the next one.
void paintSourceIcon(QPainter& painter, const QRectF& square, const SourceMark& mark,
                     const SourceMark::AppAt& appAt = SourceMark::installedApp,
                     const std::optional<QColor>& symbol = std::nullopt);

// A source mark in a fixed square of its size; hidden from accessibility (the row or card
// holding it speaks for it).
class SourceIcon : public QWidget {
 public:
  SourceIcon(SourceMark mark, double size, QWidget* parent = nullptr);
  SourceIcon(SourceMark mark, double size, SourceMark::AppAt appAt, QWidget* parent = nullptr);

  const SourceMark& mark() const { return mark_; }
  // A symbol mark drawn in that colour in place of the text colour.
  void setSymbolColour(const QColor& colour);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  SourceMark mark_;
  double size_;
  SourceMark::AppAt appAt_;
  std::optional<QColor> symbolColour_;
};

}  // namespace QovVovividir
