#pragma once

#include <QScrollArea>

#include <functional>
#include <vector>

namespace QovVovividir {

class QovButton;

// A deck's page buttons, numbered from 1, in as many columns of at least 52 pt as the width
// holds, 4 pt apart, inside a scroll view at most 80 pt high. The page shown is the primary
// button. Buttons are made only when the count changes, so a re-read of a long deck costs only
// the restyling of the two buttons whose kind changed.
class PageGrid final : public QScrollArea {
 public:
  using Press = std::function<void(int page)>;

  explicit PageGrid(Press press, QWidget* parent = nullptr);

  static constexpr int leastWidth = 52;
  static constexpr int gap = 4;
  static constexpr int buttonHeight = 24;
  static constexpr int mostHeight = 80;

  // `page` counted from 0.
  void setPages(int count, int page);
  int count() const { return static_cast<int>(buttons_.size()); }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void remake(int count);
  void place();

  const Press press_;
  QWidget* cells_;
  std::vector<QovButton*> buttons_;
  int page_ = -1;
};

}  // namespace QovVovividir
