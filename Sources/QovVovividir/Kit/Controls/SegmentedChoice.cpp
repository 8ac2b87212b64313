#include "QovVovividir/Kit/Controls/SegmentedChoice.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <utility>

#include "QovVovividir/Kit/Controls/HoverButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int segmentHeight = 24;
constexpr int padding = 10;
constexpr double stripRadius = 8;
constexpr double segmentRadius = 6;
// Room for the first letters and the ellipsis when the strip is squeezed.
constexpr int narrowestTitle = 24;

// One segment: its title centred on one line, cut at its end when short of room. The chosen
// one reads in the text colour on the hover fill, the others in the secondary text colour. A
// click leaves the mark as it is: only the owner's `setChosen` moves it.
class Segment final : public HoverButton {
 public:
  Segment(const QString& name, const QString& title, QWidget* parent) : HoverButton(parent) {
    setObjectName(name);
    setText(title);
    setAccessibleName(title);
    setCheckable(true);
    setFont(Theme::body());
    setFixedHeight(segmentHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFocusPolicy(Qt::NoFocus);
  }

  QSize sizeHint() const override {
    const double title = QFontMetricsF(font()).horizontalAdvance(text());
    return {static_cast<int>(std::ceil(title)) + 2 * padding, segmentHeight};
  }

  QSize minimumSizeHint() const override {
    return {std::min(sizeHint().width(), narrowestTitle + 2 * padding), segmentHeight};
  }

 protected:
  // A click tells the group and leaves the mark to the owner.
  void nextCheckState() override {}

  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF box(rect());
    if (isChecked()) paintRoundedBox(painter, box, segmentRadius, Theme::hover());
    const QRectF titleBox = box.adjusted(padding, 0, -padding, 0);
    painter.setPen(isChecked() ? Theme::text() : Theme::secondaryText());
    painter.setFont(font());
    const QString shown =
        QFontMetricsF(font()).elidedText(text(), Qt::ElideRight, titleBox.width());
    painter.drawText(titleBox, Qt::AlignCenter | Qt::TextSingleLine, shown);
  }
};

}  // namespace

SegmentedChoice::SegmentedChoice(const QString& identifier, const QStringList& titles,
                                 Choose choose, QWidget* parent)
    : QWidget(parent), choose_(std::move(choose)), group_(new QButtonGroup(this)) {
  setObjectName(identifier);
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(2, 2, 2, 2);
  row->setSpacing(2);
  // The segments are marked one at a time here: an exclusive group would move the mark itself
  // on a click.
  group_->setExclusive(false);
  for (const QString& title : titles) {
    auto* segment = new Segment(identifier + "." + title, title, this);
    row->addWidget(segment);
    group_->addButton(segment, count());
    segments_.push_back(segment);
  }
  connect(group_, &QButtonGroup::idClicked, this, [this](int position) {
    if (choose_ && position != chosen()) choose_(position);
  });
}

void SegmentedChoice::setChosen(int position) {
  for (int each = 0; each < count(); ++each) segment(each)->setChecked(each == position);
}

int SegmentedChoice::chosen() const {
  for (int each = 0; each < count(); ++each) {
    if (segment(each)->isChecked()) return each;
  }
  return -1;
}

QAbstractButton* SegmentedChoice::segment(int position) const {
  if (position < 0 || position >= count()) return nullptr;
  return segments_[static_cast<std::size_t>(position)];
}

void SegmentedChoice::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), stripRadius, Theme::control());
}

}  // namespace QovVovividir
