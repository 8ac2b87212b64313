/*
 * Lays out a fixed title, changeable words and a button over a painted box. The step sets the
 * title and the number in the object names once, at construction; afterwards only setWords()
 * changes what the row says. The button just runs the function it was given, so the owner decides
 * what going back means.
 */
#include "QovVovividir/ThisSunday/Ready/ReadySummaryRow.h"

#include <QHBoxLayout>
#include <QPainter>

#include <string_view>
#include <utility>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace QovVovividir {

namespace {

constexpr int inset = 12;
constexpr double radius = 8;
constexpr int changeHeight = 28;
constexpr int titleWidth = 168;

}  // namespace

ReadySummaryRow::ReadySummaryRow(SundayStep step, std::function<void()> change, QWidget* parent)
    : QWidget(parent), words_(new OneLineText({}, Theme::body(), Theme::secondaryText(), 1, this)) {
  // The namespace is spelled out because the variable being declared already hides the function of
  // the same name.
  const QString number = QString::number(QovVovividir::number(step));
  setObjectName(QStringLiteral("sunday.ready.line.") + number);
  setFixedHeight(height);
  // Qualified too, as the member words() would otherwise be found first.
  const std::string_view stepTitle = QovVovividir::words(step).title;
  auto* title =
      new OneLineText(QString::fromUtf8(stepTitle.data(), static_cast<qsizetype>(stepTitle.size())),
                      Theme::controlTitle(), Theme::text(), 1, this);
  // The same width in each row makes the words of stacked rows start in one column.
  title->setFixedWidth(titleWidth);
  auto* button =
      new QovButton("Change", {QovButtonStyle::Kind::secondary, changeHeight, false}, this);
  button->setObjectName(QStringLiteral("sunday.ready.change.") + number);
  QObject::connect(button, &QovButton::clicked, this, std::move(change));

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(inset, 0, inset, 0);
  row->addWidget(title, 0, Qt::AlignVCenter);
  row->addWidget(words_, 1, Qt::AlignVCenter);
  row->addWidget(button, 0, Qt::AlignVCenter);
}

void ReadySummaryRow::setWords(const std::string& words) {
  words_->setText(QString::fromStdString(words));
}

void ReadySummaryRow::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  // Child widgets paint after their parent, so the box lies behind the title, words and button.
  paintRoundedBox(painter, QRectF(rect()), radius, Theme::control());
}

}  // namespace QovVovividir
