/*
 * Draws the tabs by hand and keeps the page's state as the one source of which is chosen. A press
 * only calls the state's show; the strip then reads the tab back and marks the buttons from it. A
 * change of tab made elsewhere therefore reaches the strip by the same path as a press.
 */
#include "QovVovividir/Library/Page/LibraryTabStrip.h"

#include <QAbstractButton>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <utility>
#include <vector>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int gap = 2;
constexpr double stripRadius = 8;
// The strip's radius less the gap, 8 - 2 = 6, so the corners of a tab run parallel to those of the
// strip.
constexpr double tabRadius = 6;
constexpr int tabHeight = 32;
constexpr int tabPadding = 16;

// One tab: its word in the control-title face, on the hover fill while chosen; the whole box
// answers the pointer.
class TabButton final : public QAbstractButton {
 public:
  TabButton(std::string_view word, QWidget* parent) : QAbstractButton(parent) {
    const QString text = QString::fromUtf8(word.data(), std::ssize(word));
    setText(text);
    setObjectName("library.tab." + text);
    setFont(Theme::controlTitle());
    setFixedHeight(tabHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  // An unchanged value returns early, so only the buttons whose state changes are repainted.
  void setChosen(bool chosen) {
    if (chosen_ == chosen) return;
    chosen_ = chosen;
    update();
  }
  bool chosen() const { return chosen_; }

  QSize sizeHint() const override {
    // Rounded up so that a fraction of a point never cuts the word: a width of 70.3 becomes 71,
    // and 16 on each side makes 103.
    const double words = QFontMetricsF(font()).horizontalAdvance(text());
    return {static_cast<int>(std::ceil(words)) + 2 * tabPadding, tabHeight};
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (chosen_) paintRoundedBox(painter, QRectF(rect()), tabRadius, Theme::hover());
    painter.setFont(font());
    painter.setPen(chosen_ ? Theme::text() : Theme::secondaryText());
    painter.drawText(QRectF(rect()).adjusted(tabPadding, 0, -tabPadding, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
  }

 private:
  bool chosen_ = false;
};

}  // namespace

LibraryTabStrip::LibraryTabStrip(Platform::MainQueue& main, std::shared_ptr<LibraryState> state,
                                 QWidget* parent)
    : QWidget(parent), state_(std::move(state)) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(gap, gap, gap, gap);
  row->setSpacing(gap);
  // Holds the strip at its layout's size hint, so the background ends with the last tab; its
  // height is 32 + 2 * 2 = 36.
  row->setSizeConstraint(QLayout::SetFixedSize);
  std::vector<std::pair<LibraryState::Tab, TabButton*>> buttons;
  for (const LibraryState::Tab tab : LibraryState::tabs) {
    auto* button = new TabButton(LibraryState::word(tab), this);
    row->addWidget(button);
    QObject::connect(button, &QAbstractButton::clicked, this, [this, tab] { state_->show(tab); });
    buttons.emplace_back(tab, button);
  }
  observations_.follow(
      main, [this] { chosen_ = state_->tab.get(); },
      [this, buttons = std::move(buttons)] {
        for (const auto& [tab, button] : buttons) button->setChosen(tab == chosen_);
      });
}

void LibraryTabStrip::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), stripRadius, Theme::control());
}

}  // namespace QovVovividir
