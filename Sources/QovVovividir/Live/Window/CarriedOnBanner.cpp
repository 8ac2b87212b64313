/*
 * Shows the report that the rig's after-crash state holds, until that state drops it. refresh()
 * does the reading: it shows or hides the banner, picks one of the two badges and passes the lines
 * to showLines(), which rebuilds them only when they differ. It runs on observed changes and,
 * while there is a report, on a half-second timer. The OK button does not hide the banner but
 * dismisses the report, and the next refresh finds none.
 */
#include "QovVovividir/Live/Window/CarriedOnBanner.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Look/RoundedBox.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/Badge.h"
#include "QovVovividir/Kit/Text/WrappedText.h"

namespace QovVovividir {

namespace {

constexpr int redrawEvery = 500;  // ms

}  // namespace

CarriedOnBanner::CarriedOnBanner(Platform::MainQueue& main, Studio::Rig& rig, QWidget* parent)
    : QWidget(parent),
      afterCrash_(rig.afterCrash()),
      carried_(new Badge("Carried on", Theme::green(), Theme::onAmber(), this)),
      look_(new Badge("Look", Theme::amber(), Theme::onAmber(), this)),
      linesBox_(new QWidget(this)),
      lineColumn_(new QVBoxLayout(linesBox_)) {
  setObjectName("carriedon");
  linesBox_->setObjectName("carriedon.lines");
  // Both badges share one object name; refresh() shows exactly one of them whenever there is a
  // report.
  carried_->setObjectName("carriedon.badge");
  look_->setObjectName("carriedon.badge");
  lineColumn_->setContentsMargins(0, 0, 0, 0);
  lineColumn_->setSpacing(4);
  auto* ok = new QovButton("OK", {QovButtonStyle::Kind::secondary, 28, false}, this);
  ok->setObjectName("carriedon.ok");
  connect(ok, &QAbstractButton::clicked, this, [this] { afterCrash_.dismissCarried(); });

  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(8, 8, 8, 8);
  row->setSpacing(8);
  // Held at the top, so the badge stays beside the first line when the report runs to several.
  row->addWidget(carried_, 0, Qt::AlignTop);
  row->addWidget(look_, 0, Qt::AlignTop);
  row->addWidget(linesBox_, 1, Qt::AlignTop);
  row->addSpacing(8);
  row->addWidget(ok, 0, Qt::AlignTop);

  redraw_.setInterval(redrawEvery);
  connect(&redraw_, &QTimer::timeout, this, [this] { refresh(); });
  observations_.follow(main, [this] { refresh(); });
}

void CarriedOnBanner::refresh() {
  const std::optional<Studio::AfterCrash::Carried>& carried = afterCrash_.carried();
  setVisible(carried.has_value());
  if (!carried) {
    redraw_.stop();
    // Empties the box and its accessible name as well, so nothing of a dismissed report lingers in
    // the hidden banner.
    showLines({});
    return;
  }
  // Starting a running QTimer begins its interval again, so frequent changes could keep putting
  // off the timeout.
  if (!redraw_.isActive()) redraw_.start();
  const bool problems = !carried->problems.empty();
  carried_->setVisible(!problems);
  look_->setVisible(problems);
  QStringList lines;
  for (const std::string& line : afterCrash_.carriedLines()) {
    lines.push_back(QString::fromStdString(line));
  }
  showLines(lines);
}

void CarriedOnBanner::showLines(const QStringList& lines) {
  // Without this the labels would be destroyed and made anew twice a second while a report is up.
  if (lines == shown_) return;
  shown_ = lines;
  while (QLayoutItem* item = lineColumn_->takeAt(0)) {
    // A layout item does not own its widget, so the two are disposed of separately. The widget
    // goes once control is back in the event loop.
    if (QWidget* widget = item->widget()) widget->deleteLater();
    delete item;
  }
  for (const QString& line : lines) {
    lineColumn_->addWidget(new WrappedText(line, Theme::body(), Theme::text(), linesBox_));
  }
  // Gives the whole report as one name, its lines in order, to a screen reader.
  linesBox_->setAccessibleName(lines.join('\n'));
}

void CarriedOnBanner::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  paintRoundedBox(painter, QRectF(rect()), 8, Theme::control());
}

}  // namespace QovVovividir
