#include "QovVovividir/Kit/Rows/SoundRow.h"

#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "QovVovividir/Kit/Controls/AccessiblePress.h"
#include "QovVovividir/Kit/Rows/LevelBar.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// A name with line breaks still takes one line.
QString oneLine(QString text) {
  for (const QChar brk : {QChar(QChar::LineFeed), QChar(QChar::CarriageReturn),
                          QChar(QChar::LineSeparator), QChar(QChar::ParagraphSeparator)}) {
    text.replace(brk, QChar(QChar::Space));
  }
  return text;
}

// Without a switch the row is read as one element, its name; with one, its parts stay apart.
class SoundRowAccessible final : public QAccessibleWidget {
 public:
  explicit SoundRowAccessible(SoundRow& row)
      : QAccessibleWidget(&row, row.hasSwitch() ? QAccessible::Grouping : QAccessible::StaticText) {}

  int childCount() const override { return row().hasSwitch() ? QAccessibleWidget::childCount() : 0; }
  QAccessibleInterface* child(int index) const override {
    return row().hasSwitch() ? QAccessibleWidget::child(index) : nullptr;
  }
  QString text(QAccessible::Text kind) const override {
    if (kind == QAccessible::Name && !row().hasSwitch()) return row().name();
    return QAccessibleWidget::text(kind);
  }

 private:
  SoundRow& row() const { return *static_cast<SoundRow*>(widget()); }
};

QAccessibleInterface* soundRowAccessible(SoundRow& row) { return new SoundRowAccessible(row); }

}  // namespace

SoundRow::SoundRow(const QString& name, double fraction, const std::string& symbol,
                   std::optional<Switch> on, const QString& onTitle, QWidget* parent)
    : QWidget(parent), name_(oneLine(name)) {
  provideAccessible<SoundRow, soundRowAccessible>();
  setMinimumHeight(36);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(12, 0, 12, 0);
  row->setSpacing(8);
  row->addWidget(new SymbolView(symbol, Theme::secondaryText(), QSize(20, 12), this), 0,
                 Qt::AlignVCenter);
  auto* title = new OneLineText(name_, Theme::body(), Theme::text(), 1, this);
  // The name takes what room is left, so the space after it (at least the spacing) is flexible.
  row->addWidget(title, 1, Qt::AlignVCenter);
  bar_ = new LevelBar(fraction, this);
  bar_->setFixedSize(96, 8);
  row->addWidget(bar_, 0, Qt::AlignVCenter);
  if (on) {
    toggle_ = new SwitchToggle(onTitle, false, SwitchToggle::Size::mini, this);
    toggle_->setObjectName(QStringLiteral("on"));
    toggle_->setToolTip(onTitle);
    toggle_->setOn(on->on);
    // A click writes the bound value; an owner that keeps another puts it back with `setOn`.
    connect(toggle_, &SwitchToggle::clicked, this, [set = std::move(on->set)](bool now) {
      if (set) set(now);
    });
    row->addWidget(toggle_, 0, Qt::AlignVCenter);
  }
}

void SoundRow::setFraction(double fraction) { bar_->setFraction(fraction); }

void SoundRow::setOn(bool on) {
  if (toggle_) toggle_->setOn(on);
}

void SoundRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath card;
  card.addRoundedRect(QRectF(rect()), 6, 6);
  painter.fillPath(card, Theme::control());
}

}  // namespace QovVovividir
