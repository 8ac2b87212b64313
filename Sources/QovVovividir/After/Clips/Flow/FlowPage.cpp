/*
 * Builds a page as a body above an optional footer bar. The column with the step strip and the
 * content is made once and handed to FlowBody, which moves it in and out of the scroll area as the
 * size changes, so the column's place is the only record of whether the page scrolls. setCompact
 * changes the margins and spacing of that same column's layout.
 */
#include "QovVovividir/After/Clips/Flow/FlowPage.h"

#include <QHBoxLayout>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>

#include "QovVovividir/After/Clips/Flow/Stepper4.h"
#include "QovVovividir/Kit/Layout/HeightForWidth.h"
#include "QovVovividir/Kit/Look/Hairline.h"

namespace QovVovividir {

namespace {

// Holds the column as it is while it fits, else in the scroll area; the choice is made again
// at every change of size.
class FlowBody final : public QWidget {
 public:
  FlowBody(QWidget* column, QScrollArea* scroll, QWidget* parent)
      : QWidget(parent), column_(column), scroll_(scroll) {
    scroll_->setParent(this);
    scroll_->hide();
    column_->setParent(this);
  }

 protected:
  void resizeEvent(QResizeEvent* event) override {
    QWidget::resizeEvent(event);
    // Measured at the full width, without a scroll bar, so the answer does not depend on how the
    // column is held now: a column 640 tall in a body 600 tall scrolls.
    const bool fits = heightAtWidth(*column_, width()) <= height();
    if (fits) {
      if (scroll_->widget() == column_) {
        scroll_->takeWidget();
        column_->setParent(this);
      }
      scroll_->hide();
      column_->setGeometry(rect());
      // Changing the parent hides a widget, so the column has to be shown again.
      column_->show();
    } else {
      if (scroll_->widget() != column_) scroll_->setWidget(column_);
      scroll_->setGeometry(rect());
      scroll_->show();
      column_->show();
    }
  }

 private:
  QWidget* column_;
  QScrollArea* scroll_;
};

}  // namespace

FlowPage::FlowPage(const Frame& frame, QWidget* content, QWidget* footer, QWidget* parent)
    : QWidget(parent), frame_(frame), column_(new QWidget), scroll_(new QScrollArea) {
  setObjectName(QStringLiteral("clips.screen.") + frame_.id);
  scroll_->setObjectName(QStringLiteral("clips.scroll"));
  scroll_->setWidgetResizable(true);
  scroll_->setFrameShape(QFrame::NoFrame);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll_->viewport()->setAutoFillBackground(false);

  auto* column = new QVBoxLayout(column_);
  // Works on the layout it fetches from column_, so it can only come after that layout is made.
  setCompact(frame_.compact);
  if (frame_.centred) column->addStretch(1);
  if (frame_.step) column->addWidget(new Stepper4(*frame_.step, frame_.needsYou));
  // Content that expands takes the spare height itself; otherwise a stretch below keeps it at the
  // top, or, when centred, one above and one below hold it in the middle.
  const bool fills = (content->sizePolicy().verticalPolicy() & QSizePolicy::ExpandFlag) != 0;
  column->addWidget(content, fills && !frame_.centred ? 1 : 0);
  if (frame_.centred || !fills) column->addStretch(1);

  auto* page = new QVBoxLayout(this);
  page->setContentsMargins(0, 0, 0, 0);
  page->setSpacing(0);
  page->addWidget(new FlowBody(column_, scroll_, this), 1);
  if (footer != nullptr) {
    footerBar_ = new QWidget;
    auto* bar = new QVBoxLayout(footerBar_);
    bar->setContentsMargins(0, 0, 0, 0);
    bar->setSpacing(0);
    bar->addWidget(hairline(Qt::Horizontal));
    auto* row = new QHBoxLayout;
    row->setContentsMargins(32, 12, 32, 16);
    row->setSpacing(12);
    row->addWidget(footer, 1, Qt::AlignVCenter);
    bar->addLayout(row);
    page->addWidget(footerBar_);
  }
}

void FlowPage::setCompact(bool compact) {
  frame_.compact = compact;
  // Compact cuts the top and bottom from 24 to 10 each, 28 in all, and 6 from each gap.
  const int edge = compact ? 10 : 24;
  auto* column = static_cast<QVBoxLayout*>(column_->layout());
  column->setContentsMargins(32, edge, 32, edge);
  column->setSpacing(compact ? 10 : 16);
}

bool FlowPage::isScrolled() const { return scroll_->widget() == column_; }

}  // namespace QovVovividir
