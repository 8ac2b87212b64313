/*
 * Builds the widgets of one list row and keeps them in step with a single `Inputs` value. The
 * constructor creates the lasting parts, and `showInputs` then fills, shows or hides them, there
 * and after each `setInputs`; the grip and the primary button are made when first asked for.
 * Hovering, selection and an open menu together decide in `showMore` whether the "more" button is
 * seen. A click runs the owner's `select` and changes nothing here: the row looks selected once
 * the owner passes new inputs.
 */
#include "QovVovividir/Kit/Rows/EditableRow.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerHandle.h"
#include "QovVovividir/Kit/Rows/RowMenu.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr int side = 28;

QFont small() { return Theme::font(12, Theme::Weight::regular); }

QString text(const std::string& value) { return QString::fromStdString(value); }

// The borderless "more" button: the ellipsis alone in a 28 pt square, no menu arrow; a press
// opens its menu at once.
class MoreButton : public QToolButton {
 public:
  explicit MoreButton(QWidget* parent) : QToolButton(parent) {
    setFixedSize(side, side);
    setPopupMode(QToolButton::InstantPopup);
    setAutoRaise(true);
    // A click on it is its own, never the row's.
    setAttribute(Qt::WA_NoMousePropagation);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Centred through QRectF, because the integer centre of a 28-wide QRect is 13 rather than 14;
    // the symbol then has 6 free on each side.
    QRectF box(0, 0, 16, 16);
    box.moveCenter(QRectF(rect()).center());
    Symbols::paint(painter, box, "ellipsis", Theme::text());
  }
};

// Both callbacks read the row's inputs when they are called, so they follow later `setInputs`
// calls. A row without `select` ignores the press.
QAccessibleInterface* accessibleFor(EditableRow& row) {
  return new AccessiblePress(
      &row,
      [&row] {
        if (row.inputs().select) row.inputs().select();
      },
      [&row] { return row.inputs().selected; });
}

}  // namespace

EditableRow::EditableRow(Inputs inputs, QWidget* leading, QWidget* parent)
    : QWidget(parent), inputs_(std::move(inputs)) {
  provideAccessible<EditableRow, accessibleFor>();
  // Focus by Tab or click is what lets the Menu key reach `keyPressEvent`.
  setFocusPolicy(Qt::StrongFocus);
  setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

  row_ = new QHBoxLayout(this);
  row_->setContentsMargins(8, 0, 8, 0);
  row_->setSpacing(8);
  // The row may be narrower than its name: the layout cuts the name rather than widen the row.
  row_->setSizeConstraint(QLayout::SetNoConstraint);
  if (leading != nullptr) row_->addWidget(leading, 0, Qt::AlignVCenter);

  // The name column asks for its whole width, so a short row takes from the status first.
  auto* column = new QWidget(this);
  auto* lines = new QVBoxLayout(column);
  lines->setContentsMargins(0, 0, 0, 0);
  lines->setSpacing(2);
  lines->setSizeConstraint(QLayout::SetNoConstraint);
  name_ = new OneLineText({}, Theme::controlTitle(), Theme::text(), 1, column);
  detail_ = new OneLineText({}, small(), Theme::secondaryText(), 1, column);
  for (OneLineText* line : {name_, detail_}) {
    line->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    lines->addWidget(line);
  }
  row_->addWidget(column, 0, Qt::AlignVCenter);
  // Takes up the spare width, which pushes the status and the buttons to the right end, and keeps
  // at least 8 after the name.
  row_->addSpacerItem(new QSpacerItem(8, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));

  warning_ = new SymbolView("exclamationmark.triangle", Theme::amber(), QSize(12, 12), this);
  // Two labels carry the same status in different colours; `showInputs` shows at most one of them,
  // picked by `warn`.
  status_ = new OneLineText({}, small(), Theme::secondaryText(), 1, this);
  warnedStatus_ = new OneLineText({}, small(), Theme::amber(), 1, this);
  auto* status = new QHBoxLayout;
  status->setSpacing(4);
  status->addWidget(warning_, 0, Qt::AlignVCenter);
  status->addWidget(status_, 0, Qt::AlignVCenter);
  status->addWidget(warnedStatus_, 0, Qt::AlignVCenter);
  row_->addLayout(status);

  menu_ = new RowMenu(this);
  // Opening the menu can take the pointer off the row. `menuOpen_` keeps the "more" button in
  // place until the menu hides, also when the menu was opened as a context menu.
  QObject::connect(menu_, &QMenu::aboutToShow, this, [this] {
    menuOpen_ = true;
    showMore();
  });
  QObject::connect(menu_, &QMenu::aboutToHide, this, [this] {
    menuOpen_ = false;
    showMore();
  });
  more_ = new MoreButton(this);
  more_->setMenu(menu_);
  row_->addWidget(more_, 0, Qt::AlignVCenter);
  // Comes last, since it touches the widgets and the menu created above.
  showInputs();
}

void EditableRow::setInputs(Inputs inputs) {
  inputs_ = std::move(inputs);
  showInputs();
}

void EditableRow::showInputs() {
  setObjectName(text(inputs_.identifier));
  setFixedHeight(inputs_.height);

  // The grip is made once and afterwards only hidden, so rows that never reorder have none. Index
  // 0 puts it ahead of the leading view, and it is given `clicked` so that it can select the row
  // as well.
  if (inputs_.handle && handle_ == nullptr) {
    handle_ = new LayerHandle(*inputs_.handle, false, [this] { clicked(); }, this);
    row_->insertWidget(0, handle_, 0, Qt::AlignVCenter);
  }
  if (handle_ != nullptr) {
    if (inputs_.handle) handle_->setLayer(*inputs_.handle, false);
    handle_->setVisible(inputs_.handle.has_value());
  }

  const QString name = text(inputs_.name);
  name_->setText(name);
  // Qt shows a tooltip that looks like markup as rich text. Converting the name first keeps a name
  // such as <b> literal and lets a long one wrap.
  name_->setToolTip(Qt::convertFromPlainText(name, Qt::WhiteSpaceNormal));
  detail_->setText(text(inputs_.detail.value_or("")));
  // Presence decides, not content: an empty but present detail still keeps its line.
  detail_->setVisible(inputs_.detail.has_value());

  const QString status = text(inputs_.status.value_or(""));
  status_->setText(status);
  warnedStatus_->setText(status);
  status_->setVisible(inputs_.status && !inputs_.warn);
  warnedStatus_->setVisible(inputs_.status && inputs_.warn);
  warning_->setVisible(inputs_.status && inputs_.warn);

  if (inputs_.primary) {
    // The button is rebuilt only when its title differs; with the same title it stays and just the
    // stored action changes.
    if (primary_ == nullptr || primary_->text() != text(inputs_.primary->title)) {
      delete primary_;
      primary_ = new QovButton(inputs_.primary->title,
                               {QovButtonStyle::Kind::secondary, side, false}, this);
      primary_->setAttribute(Qt::WA_NoMousePropagation);
      // Runs the action the row holds when clicked, which a later change of inputs may replace.
      QObject::connect(primary_, &QAbstractButton::clicked, this, [this] {
        if (inputs_.primary && inputs_.primary->action) inputs_.primary->action();
      });
      // The place is looked up from the "more" button, because a grip inserted at the front shifts
      // the indices.
      row_->insertWidget(row_->indexOf(more_), primary_, 0, Qt::AlignVCenter);
    }
    primary_->setObjectName(text(inputs_.identifier + ".primary"));
  } else {
    delete primary_;
    primary_ = nullptr;
  }

  menu_->setRowActions(inputs_.menu);
  more_->setObjectName(text(inputs_.identifier + ".more"));
  more_->setAccessibleName("More for " + name);
  // The menu may have become empty or the selection may have changed, and either affects the
  // button.
  showMore();
  update();
}

// An empty menu hides the button whatever the other flags say. A hidden button takes no room in
// the layout, so the status moves over as it comes and goes.
void EditableRow::showMore() {
  more_->setVisible(!inputs_.menu.empty() && (hovering_ || inputs_.selected || menuOpen_));
}

// Width 0 lets the owner make the row narrower than its contents.
QSize EditableRow::minimumSizeHint() const { return {0, inputs_.height}; }

void EditableRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF box(rect());
  QPainterPath shape;
  shape.addRoundedRect(box, cornerRadius, cornerRadius);
  // The fill depends on selection alone; hovering only brings up the "more" button, so entering
  // and leaving need no repaint of the row.
  painter.fillPath(shape, inputs_.selected ? Theme::hover() : Theme::control());
  if (inputs_.selected) paintRoundedBorder(painter, box, cornerRadius, Theme::selection(), 1.5);
}

void EditableRow::enterEvent(QEnterEvent* event) {
  hovering_ = true;
  showMore();
  QWidget::enterEvent(event);
}

void EditableRow::leaveEvent(QEvent* event) {
  hovering_ = false;
  showMore();
  QWidget::leaveEvent(event);
}

void EditableRow::mousePressEvent(QMouseEvent* event) {
  // Other buttons are left unaccepted and pass on to the parent widget.
  pressed_ = event->button() == Qt::LeftButton;
  event->setAccepted(pressed_);
}

void EditableRow::mouseReleaseEvent(QMouseEvent* event) {
  // A click counts at the release and only inside the row, so dragging off before letting go calls
  // it off.
  const bool click = pressed_ && event->button() == Qt::LeftButton &&
                     rect().contains(event->position().toPoint());
  // Cleared before `select` runs, and by a release outside too. The second release of a double
  // click therefore finds no press, and `select` runs once.
  pressed_ = false;
  if (click) clicked();
}

// A double click is a single click followed by a press the row does not count again.
void EditableRow::mouseDoubleClickEvent(QMouseEvent* event) { event->accept(); }

void EditableRow::clicked() {
  if (inputs_.select) inputs_.select();
}

void EditableRow::contextMenuEvent(QContextMenuEvent* event) {
  event->accept();
  openMenu(event->globalPos());
}

// The Menu key, wherever the platform does not turn it into a context menu request itself;
// where it does, the menu is open by the time the key arrives and the key goes to the menu.
void EditableRow::keyPressEvent(QKeyEvent* event) {
  if (event->key() != Qt::Key_Menu) {
    // The base class ignores a key it has no use for, so it travels on to the parent.
    QWidget::keyPressEvent(event);
    return;
  }
  event->accept();
  openMenu(mapToGlobal(rect().center()));
}

void EditableRow::openMenu(const QPoint& global) {
  // With no actions nothing pops up, and a menu already open stays where it is.
  if (inputs_.menu.empty() || menu_->isVisible()) return;
  menu_->popup(global);
}

}  // namespace QovVovividir
