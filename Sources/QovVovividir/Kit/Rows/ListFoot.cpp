/*
 * Lays out one row with the add button leading and the optional hint trailing, and wires the
 * button's click to the `add` function it is given.
 */
#include "QovVovividir/Kit/Rows/ListFoot.h"

#include <QHBoxLayout>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

ListFoot::ListFoot(Inputs inputs, QWidget* parent) : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  button_ = new QovButton(inputs.title, {QovButtonStyle::Kind::secondary, 32, false}, this);
  button_->setSymbol("plus", false);
  button_->setObjectName(QString::fromStdString(inputs.identifier));
  // An empty `add` is left unconnected, since calling an empty function would throw.
  if (inputs.add) QObject::connect(button_, &QAbstractButton::clicked, this, inputs.add);
  row->addWidget(button_, 0, Qt::AlignVCenter);
  // The stretch takes the spare width, which holds the hint at the trailing side.
  row->addStretch(1);
  if (inputs.hint) {
    row->addWidget(new OneLineText(QString::fromStdString(*inputs.hint),
                                   Theme::font(12, Theme::Weight::regular), Theme::tertiaryText(),
                                   1, this),
                   0, Qt::AlignVCenter);
  }
}

}  // namespace QovVovividir
