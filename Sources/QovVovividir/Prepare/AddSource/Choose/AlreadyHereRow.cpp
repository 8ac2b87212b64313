/*
 * Builds one card row in the constructor: a centred icon, a name that takes the spare width, and a
 * button that runs the caller's callback. The input is read only while building, so the row holds
 * no reference to it afterwards, and the callback lives on in the button's connection.
 */
#include "QovVovividir/Prepare/AddSource/Choose/AlreadyHereRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Pieces/SourceMarks/SourceIcon.h"

namespace QovVovividir {

namespace {

constexpr int inset = 8;
constexpr int spacing = 12;
constexpr int iconFrame = 28;
// The icon fills 0.8 of its frame: 28 * 0.8 = 22.4.
constexpr double iconScale = 0.8;
constexpr int buttonHeight = 28;

}  // namespace

AlreadyHereRow::AlreadyHereRow(const Studio::SavedInput& input, AddKind kind,
                               std::function<void()> add, QWidget* parent)
    : QWidget(parent) {
  auto* line = new QHBoxLayout(this);
  line->setContentsMargins(inset, inset, inset, inset);
  line->setSpacing(spacing);

  auto* icon = new SourceIcon(AddKinds::mark(kind), iconFrame * iconScale);
  icon->setSymbolColour(Theme::secondaryText());
  // The frame's width is fixed, so the names of stacked rows start at the same x whatever the
  // width of the icon.
  auto* frame = new QWidget;
  frame->setFixedWidth(iconFrame);
  auto* framed = new QHBoxLayout(frame);
  framed->setContentsMargins(0, 0, 0, 0);
  framed->addWidget(icon, 0, Qt::AlignCenter);
  line->addWidget(frame, 0, Qt::AlignVCenter);

  // The name the operator typed, cut at its end: a long one never pushes "Add" away.
  line->addWidget(
      new OneLineText(QString::fromStdString(input.name), Theme::controlTitle(), Theme::text(), 1),
      1, Qt::AlignVCenter);

  auto* button = new QovButton("Add", {QovButtonStyle::Kind::secondary, buttonHeight, false});
  button->setSymbol("plus", false);
  button->setObjectName(QStringLiteral("addsource.existing.") + QString::fromStdString(input.id));
  // The click calls `add` without a check, so it must hold a function; an empty one would throw.
  connect(button, &QAbstractButton::clicked, this, std::move(add));
  line->addWidget(button, 0, Qt::AlignVCenter);
}

void AlreadyHereRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // The last argument is the picked state, which this row does not have.
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

}  // namespace QovVovividir
