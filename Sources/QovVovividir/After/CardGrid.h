#pragma once

#include <QWidget>

#include <vector>

namespace QovVovividir {

// Cards in as many columns of 236 to 260 points as the width holds, 12 apart each way, each
// row as tall as its tallest card, cards at the top of their cells. Takes the cards as its
// children. Main queue only.
class CardGrid final : public QWidget {
 public:
  static constexpr int narrowest = 236;
  static constexpr int widest = 260;
  static constexpr int gap = 12;

  explicit CardGrid(std::vector<QWidget*> cards, QWidget* parent = nullptr);

  // How many columns a width holds, and how wide each is.
  static int columnsFor(int width);
  static int columnWidth(int width);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  // Places the cards for the width, or only measures when `place` is false; the height used.
  int layOut(int width, bool place) const;

  const std::vector<QWidget*> cards_;
};

}  // namespace QovVovividir
