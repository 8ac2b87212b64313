#pragma once

#include <QString>
#include <QWidget>

#include <optional>

class QScrollArea;

namespace QovVovividir {

// The frame every page of the clip flow is drawn in: the step strip and the page's content in
// one column, which scrolls only when it does not fit the height offered, and under it the
// page's row of buttons behind a hairline, which stays put while the column scrolls. Whether it
// scrolls follows the size offered only, so the scroll bar it brings cannot undo the choice.
// Main queue only.
class FlowPage final : public QWidget {
 public:
  struct Frame {
    QString id;               // named "clips.screen.<id>"
    std::optional<int> step;  // the strip's current step, 1 to 4, 5 for all done; none: no strip
    bool needsYou = false;    // the current step waits for the operator
    bool centred = false;     // an unscrolled column sits in the middle, not at the top
    bool compact = false;     // tighter spacing, for short windows
  };

  // Takes the content and the footer (none: no footer and no hairline) as its children. A
  // content that expands vertically fills the height an unscrolled column has spare.
  FlowPage(const Frame& frame, QWidget* content, QWidget* footer = nullptr,
           QWidget* parent = nullptr);

  const Frame& frame() const { return frame_; }
  // The page drawn tighter or not, in place, so what it shows keeps its state.
  void setCompact(bool compact);
  bool isScrolled() const;
  QWidget& column() const { return *column_; }
  // The area the column scrolls in; it holds the column only while that is scrolled.
  QScrollArea& scrollArea() const { return *scroll_; }
  // The footer's bar, hairline and all; null without a footer.
  QWidget* footerBar() const { return footerBar_; }

 private:
  Frame frame_;
  QWidget* column_;
  QScrollArea* scroll_;
  QWidget* footerBar_ = nullptr;
};

}  // namespace QovVovividir
