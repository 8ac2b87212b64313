/*
 * Builds a row of toggle, mark, name and note once, in its constructor, from a Look. The note's
 * text and its warning flag are copied for the accessors, while the on state is not copied: isOn()
 * reads it from the check box. Painting draws just the shared card behind the children.
 */
#include "QovVovividir/Live/Sheets/TickRow.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QPainter>

#include <utility>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Rows/LayerRowChrome.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Pieces/Destinations/DestinationIcon.h"

namespace QovVovividir {

TickRow::TickRow(const Look& look, bool on, std::function<void(bool)> changed, const QString& id,
                 QWidget* parent)
    : QWidget(parent), toggle_(new QCheckBox(this)), note_(look.note), warn_(look.warn) {
  setObjectName(id);
  toggle_->setChecked(on);
  toggle_->setAccessibleName(look.name);
  // Connected after setChecked(), so the starting state does not reach `changed`; later toggles
  // do, whether by a click or by code.
  connect(toggle_, &QCheckBox::toggled, this, std::move(changed));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(12);
  row->addWidget(toggle_, 0, Qt::AlignVCenter);
  // A kind wins over a symbol; with neither, no mark is added and the name moves up to the toggle.
  if (look.kind) {
    row->addWidget(new DestinationIcon(*look.kind, std::nullopt, this), 0, Qt::AlignVCenter);
  } else if (!look.symbol.empty()) {
    row->addWidget(new SymbolView(look.symbol, Theme::text(), QSize(28, 28), this), 0,
                   Qt::AlignVCenter);
  }
  auto* name = new WrappedText(look.name, Theme::controlTitle(), Theme::text(), this);
  name->setObjectName(id + ".name");
  row->addWidget(name, 1, Qt::AlignVCenter);
  auto* note = new WrappedText(look.note, Theme::body(),
                               look.warn ? Theme::amber() : Theme::secondaryText(), this);
  note->setObjectName(id + ".note");
  // Fixed across, so the note keeps its hinted width and the name, with stretch 1, takes what
  // remains.
  note->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
  row->addWidget(note, 0, Qt::AlignVCenter);
}

bool TickRow::isOn() const { return toggle_->isChecked(); }

void TickRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintLayerRowChrome(painter, QRectF(rect()), false);
}

}  // namespace QovVovividir
