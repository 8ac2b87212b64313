/*
 * Lays one checkable tab per library shelf in a row and keeps the tab of the caller's shelf
 * checked. A press writes its shelf to the shared observable, while a change made elsewhere
 * arrives through the observation. Both paths copy the value into `current_` and end in
 * `showCurrent`, which sets the checks from that copy and never from the buttons' own state.
 */
#include "QovVovividir/Library/Picker/LibraryShelfTabs.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPainter>

#include <cmath>
#include <string>

#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int tabHeight = 28;
constexpr int padding = 12;
constexpr double radius = 6;

// One shelf's tab: its word, light on a hover-coloured box while current, grey and bare
// otherwise. The whole box takes the clicks.
class ShelfTab final : public QAbstractButton {
 public:
  ShelfTab(const QString& word, QWidget* parent) : QAbstractButton(parent) {
    setText(word);
    setFont(Theme::controlTitle());
    setCheckable(true);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  }

  QSize sizeHint() const override {
    // Rounded up so a fractional width can't clip the word: an advance of 40.2 becomes 41, and the
    // tab 41 + 2 * 12 = 65 wide.
    const int label = static_cast<int>(std::ceil(QFontMetricsF(font()).horizontalAdvance(text())));
    return {label + 2 * padding, tabHeight};
  }
  QSize minimumSizeHint() const override { return sizeHint(); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (isChecked()) paintRoundedBox(painter, QRectF(rect()), radius, Theme::hover());
    painter.setFont(font());
    painter.setPen(isChecked() ? Theme::text() : Theme::secondaryText());
    painter.drawText(rect().adjusted(padding, 0, -padding, 0),
                     Qt::AlignCenter | Qt::TextSingleLine, text());
  }
};

}  // namespace

LibraryShelfTabs::LibraryShelfTabs(Platform::MainQueue& main,
                                   Platform::Observable<Studio::LibraryShelf>& shelf,
                                   QWidget* parent)
    : QWidget(parent), shelf_(shelf), current_(shelf.get()) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(2);
  for (std::size_t at = 0; at < Studio::allLibraryShelves.size(); ++at) {
    const Studio::LibraryShelf each = Studio::allLibraryShelves[at];
    const std::string word(Studio::rawValue(each));
    auto* tab = new ShelfTab(QString::fromStdString(word), this);
    tab->setObjectName(QString::fromStdString("library.tab." + word));
    // A press on the current tab unchecks it on its own: the shelf is written all the same and
    // the tabs drawn again from it.
    QObject::connect(tab, &QAbstractButton::clicked, this, [this, each] {
      shelf_.set(each);
      // Read back and drawn within the press itself, so the check that the click toggled is put
      // right without waiting for the observation.
      current_ = shelf_.get();
      showCurrent();
    });
    row->addWidget(tab, 0, Qt::AlignVCenter);
    // Stored at the shelf's own index, by which `showCurrent` pairs tabs with shelves.
    tabs_[at] = tab;
  }
  row->addStretch();
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  // Followed only once `tabs_` is full, because `showCurrent` dereferences every entry.
  observations_.follow(
      main, [this] { current_ = shelf_.get(); }, [this] { showCurrent(); });
}

void LibraryShelfTabs::showCurrent() {
  for (std::size_t at = 0; at < Studio::allLibraryShelves.size(); ++at) {
    tabs_[at]->setChecked(Studio::allLibraryShelves[at] == current_);
  }
}

}  // namespace QovVovividir
