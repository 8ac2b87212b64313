#pragma once

#include <QWidget>

#include <functional>
#include <vector>

namespace QovVovividir {

// The countdown picker's cards in three equal columns 12 apart, sharing the width given, and
// rows 12 apart, each card at the top of its cell. After each placement it runs `placed`, so
// that the picker can see which cards now lie in view. Main queue only.
class CountdownLookGrid final : public QWidget {
 public:
  static constexpr int columns = 3;
  static constexpr int gap = 12;

  explicit CountdownLookGrid(std::function<void()> placed, QWidget* parent = nullptr);

  // Takes the cards as its children, in grid order; the ones it held before are let go and
  // deleted once the events of the moment are done.
  void setCards(std::vector<QWidget*> cards);

  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;

 private:
  static double columnWidth(int width);
  int cardHeight(int width) const;
  void place();

  const std::function<void()> placed_;
  std::vector<QWidget*> cards_;
};

}  // namespace QovVovividir
