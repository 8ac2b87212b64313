/*
 * Builds a box around a text editor, paints its background and hairline, and keeps a focus ring
 * over it. Both public constructors hand over to the private one, which restyles the editor, lays
 * it out and starts watching its events. Focus changes on the editor reach setFocused through the
 * event filter, and placeRing then shows or hides the ring. Changes to the box's own position,
 * size, visibility, parent or stacking lead to placeRing as well, so the ring follows the box.
 */
#include "QovVovividir/Kit/Look/Chrome.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>

#include "QovVovividir/Kit/Look/DisabledFade.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

constexpr int regularHeight = 36;
constexpr int compactHeight = 30;
constexpr double ringWidth = 3;
// Room around the box for the half of the ring outside its edge, with a pixel for smoothing.
constexpr int ringRoom = 2;

QPainterPath roundedBox(const QRectF& box, double radius) {
  QPainterPath path;
  path.addRoundedRect(box, radius, radius);
  return path;
}

}  // namespace

// The 3 pt ring centred on the box's edge, so it straddles it, in the highlight at 60 %.
class FocusRing : public QWidget {
 public:
  // The ring is a child of the box's parent because a child of the box would be clipped at the
  // box's edge. It lies on top, so it lets mouse events through to the box and editor below.
  explicit FocusRing(Chrome& box) : QWidget(box.parentWidget()), box_(box) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QColor colour = box_.palette().color(QPalette::Highlight);
    colour.setAlphaF(0.6F);
    // The ring widget begins ringRoom above and left of the box, so the box's corner is at (2, 2)
    // here. Half of the 3 wide stroke, 1.5, falls outside the edge and fits in that room.
    const QRectF edge(ringRoom, ringRoom, box_.width(), box_.height());
    painter.strokePath(roundedBox(edge, box_.cornerRadius()), QPen(colour, ringWidth));
  }

 private:
  Chrome& box_;
};

Chrome::Chrome(const Look& look, QLineEdit* field, QWidget* trailing, QWidget* parent)
    : Chrome(look, field, field, trailing, parent) {}

Chrome::Chrome(const Look& look, QPlainTextEdit* text, QWidget* parent)
    : Chrome(look, text, nullptr, nullptr, parent) {}

Chrome::Chrome(const Look& look, QWidget* editor, QLineEdit* field, QWidget* trailing,
               QWidget* parent)
    : QWidget(parent), look_(look), editor_(editor), field_(field) {
  // The fade makes itself a child of the box, which therefore deletes it.
  new DisabledFade(*this, 0.5);
  auto* row = new QHBoxLayout(this);
  row->setSpacing(8);
  if (!look_.icon.empty()) {
    row->addWidget(new SymbolView(look_.icon, Theme::secondaryText(), QSize(16, 16)), 0,
                   Qt::AlignVCenter);
  }
  editor_->setFont(Theme::font(15, Theme::Weight::regular));
  QPalette colours = editor_->palette();
  // A transparent base lets the box's own fill show behind the text.
  colours.setColor(QPalette::Base, Qt::transparent);
  // The box fades as a whole while disabled, so the text keeps its colour under the fading.
  for (const auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
    colours.setColor(group, QPalette::Text, Theme::text());
  }
  editor_->setPalette(colours);
  editor_->setAutoFillBackground(false);
  // The keyboard focus goes to the editor and not to the box, so its focus events have to be
  // caught here.
  editor_->installEventFilter(this);
  if (field_ != nullptr) {
    row->setContentsMargins(12, 0, 12, 0);
    field_->setFrame(false);
    row->addWidget(field_, 1, Qt::AlignVCenter);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  } else {
    // A text's lines keep the field's inset from the box's edge.
    row->setContentsMargins(8, 6, 8, 6);
    // A null field comes only from the constructor that takes a QPlainTextEdit, so the cast holds.
    // A new constructor must keep that rule.
    auto* text = static_cast<QPlainTextEdit*>(editor_);
    text->setFrameShape(QFrame::NoFrame);
    text->viewport()->setAutoFillBackground(false);
    row->addWidget(text, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  }
  if (trailing != nullptr) row->addWidget(trailing, 0, Qt::AlignVCenter);
  setFocusProxy(editor_);
  setCursor(Qt::IBeamCursor);
  // The filter sees only later changes, so the focus the editor has now is read once.
  setFocused(editor_->hasFocus());
}

// The ring belongs to the box's parent and refers to the box, so it must not outlive it. If the
// parent has already deleted the ring, the QPointer is null and the delete does nothing.
Chrome::~Chrome() { delete ring_.data(); }

double Chrome::cornerRadius() const {
  if (!look_.capsule) return 10;
  // The radius comes from the nominal height and not the actual one: 15 for a compact box, 18 for
  // a regular one.
  return (look_.compact ? compactHeight : regularHeight) / 2.0;
}

QPainterPath Chrome::outline() const { return roundedBox(QRectF(rect()), cornerRadius()); }

QSize Chrome::sizeHint() const {
  const QSize inner = QWidget::sizeHint();
  return {inner.width(), std::max(inner.height(), look_.compact ? compactHeight : regularHeight)};
}

QSize Chrome::minimumSizeHint() const {
  const QSize inner = QWidget::minimumSizeHint();
  // The least height equals the hinted one, so a layout short of room does not squeeze the box
  // below 30 or 36.
  return {inner.width(), sizeHint().height()};
}

bool Chrome::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_) {
    if (event->type() == QEvent::FocusIn) setFocused(true);
    if (event->type() == QEvent::FocusOut) setFocused(false);
  }
  // The focus events are only observed; passing them to the base lets the editor still receive
  // them.
  return QWidget::eventFilter(watched, event);
}

bool Chrome::event(QEvent* event) {
  const bool handled = QWidget::event(event);
  switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::ParentChange:
    // A box raised among its siblings would cover the ring, so the ring is raised again.
    case QEvent::ZOrderChange:
      placeRing();
      break;
    default:
      break;
  }
  return handled;
}

void Chrome::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillPath(outline(), Theme::control());
  // The hairline lies inside the edge: a 1 pt stroke on the box shrunk by half a point.
  const QPainterPath hairline =
      roundedBox(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius() - 0.5);
  painter.strokePath(hairline, QPen(Theme::hairline(), 1));
}

void Chrome::mousePressEvent(QMouseEvent* event) {
  if (!outline().contains(event->position())) {
    // A press in a corner cut off by the rounding is ignored, so Qt offers it to the parent
    // widget.
    event->ignore();
    return;
  }
  editor_->setFocus(Qt::MouseFocusReason);
  event->accept();
}


void Chrome::setFocused(bool focused) {
  if (focused_ == focused) return;
  // placeRing reads this flag, so it is set before the call.
  focused_ = focused;
  placeRing();
}

void Chrome::placeRing() {
  // The ring is made only when first needed; until then there may be none to hide.
  if (!focused_ || !isVisible() || parentWidget() == nullptr) {
    if (ring_) ring_->hide();
    return;
  }
  FocusRing* ring = ring_.data();
  if (ring == nullptr) {
    ring = new FocusRing(*this);
    ring_ = ring;
  }
  // geometry() is in the parent's coordinates, so the ring needs the same parent for its place to
  // be right. setParent also hides a widget, which the show() below undoes.
  if (ring->parentWidget() != parentWidget()) ring->setParent(parentWidget());
  // A 200 by 36 box at (20, 10) gets a 204 by 40 ring at (18, 8).
  ring->setGeometry(geometry().adjusted(-ringRoom, -ringRoom, ringRoom, ringRoom));
  ring->raise();
  ring->show();
  ring->update();
}

}  // namespace QovVovividir
