/*
 * Builds a card whose upper part is one large button and whose controls sit below it. An event
 * filter on that button turns enter, leave and hide into the hovering flag, and a change of the
 * flag repaints the fill in the other colour. Painting comes in two layers: the card's own fill
 * beneath its children, then an edge widget kept on top of them, which covers the corners they
 * draw into.
 */
#include "QovVovividir/Library/Cards/LibraryCard.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Library/Cards/CardBox.h"

namespace QovVovividir {

namespace {

constexpr double radius = 10;

// The upper part: a button with no chrome of its own, its content seen through and the whole
// rectangle taking the clicks.
class OpenPart final : public QAbstractButton {
 public:
  OpenPart(QWidget* top, QWidget* parent) : QAbstractButton(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    if (top != nullptr) {
      // A click on the cover or the text would otherwise go to those widgets first; with this
      // attribute, which covers their children too, it lands on the button.
      top->setAttribute(Qt::WA_TransparentForMouseEvents);
      stack->addWidget(top);
    }
  }

 protected:
  void paintEvent(QPaintEvent*) override {}
};

// Cuts the card to its rounded box over whatever its parts draw: the corners in the page's
// colour, then the hairline edge. It takes no pointer events.
class CardEdge final : public QWidget {
 public:
  explicit CardEdge(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    paintCardEdge(painter, rect(), radius, Theme::canvas(), Theme::hairline());
  }
};

}  // namespace

LibraryCard::LibraryCard(const std::string& id, const QString& label, std::function<void()> open,
                         QWidget* top, QWidget* buttons, QWidget* parent)
    : QWidget(parent), openButton_(new OpenPart(top, this)), edge_(new CardEdge(this)) {
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
  openButton_->setObjectName(QString::fromStdString("library.card." + id));
  openButton_->setAccessibleName(label);
  openButton_->installEventFilter(this);
  QObject::connect(openButton_, &QAbstractButton::clicked, this,
                   [open = std::move(open)] {
                     if (open) open();
                   });
  auto* stack = new QVBoxLayout(this);
  stack->setContentsMargins(0, 0, 0, 0);
  stack->setSpacing(0);
  stack->addWidget(openButton_);
  if (buttons != nullptr) stack->addWidget(buttons);
}

void LibraryCard::setHovering(bool hovering) {
  if (hovering == hovering_) return;
  hovering_ = hovering;
  update();
}

bool LibraryCard::eventFilter(QObject* watched, QEvent* event) {
  if (watched == openButton_) {
    if (event->type() == QEvent::Enter) setHovering(true);
    // A button hidden under the pointer may get no leave event, so hiding clears the flag as well;
    // otherwise the card could come back still lit.
    if (event->type() == QEvent::Leave || event->type() == QEvent::Hide) setHovering(false);
  }
  return QWidget::eventFilter(watched, event);
}

void LibraryCard::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  paintCardFill(painter, rect(), radius, hovering_ ? Theme::control() : Theme::panel());
}

void LibraryCard::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The edge is in no layout, so its size is set here. `buttons` joins the card after the edge was
  // made and would lie above it until the edge is raised.
  edge_->setGeometry(rect());
  edge_->raise();
}

}  // namespace QovVovividir
