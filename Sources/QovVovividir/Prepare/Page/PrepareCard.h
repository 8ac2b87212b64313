#pragma once

#include <QWidget>

class QVBoxLayout;

namespace QovVovividir {

// The card of the Prepare pages: a column of content 16 pt in from every side, on a rounded
// rectangle (corners of 14) in the panel colour with a 1 pt hairline border.
class PrepareCard : public QWidget {
 public:
  // `spacing` between the items of the column.
  explicit PrepareCard(int spacing, QWidget* parent = nullptr);

  // The card's content, for the owner to fill and align.
  QVBoxLayout* column() const { return column_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QVBoxLayout* column_;
};

}  // namespace QovVovividir
