/*
 * Turns the summary of a service's log into an icon, a colour, a title and a detail text, and
 * shows them as one row in a titled card. `healthLine` makes that choice without touching any
 * widget, and the constructor lays out the result. Whether the log can be opened is decided apart
 * from the summary, by the presence of a log file alone.
 */
#include "QovVovividir/After/Detail/ServiceLogCard.h"

#include <QUrl>
#include <QVBoxLayout>

#include <optional>
#include <string>
#include <utility>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterCard.h"
#include "QovVovividir/After/Parts/CapsLabel.h"
#include "QovVovividir/After/Parts/RowLine.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace QovVovividir {

namespace {

// What the row shows, chosen together so that icon, colour and wording agree.
struct HealthLine {
  std::string icon;
  QColor colour;
  QString title;
  QString detail;
};

HealthLine healthLine(const std::optional<Studio::ServiceHealth>& summary, bool hasLog) {
  // A missing summary and one without an opening time end up alike; `hasLog` then picks the
  // detail. With a log file the text says the log is empty, without one that there is none.
  if (!summary || !summary->opened) {
    return {"questionmark.circle", Theme::secondaryText(),
            QStringLiteral("No log for this service"),
            hasLog ? QStringLiteral("The log for this service is empty.")
                   : QStringLiteral("This computer has no log for this service.")};
  }
  // Findings keep the summary's order, one to a line: "A" and "B" become "A\nB", and no findings
  // leave the detail empty.
  QStringList lines;
  for (const auto& finding : summary->findings) lines << QString::fromStdString(finding.text);
  const bool clean = summary->isClean();
  return {clean ? "checkmark.circle" : "exclamationmark.triangle",
          clean ? Theme::green() : Theme::amber(), QString::fromStdString(summary->headline()),
          lines.join(QLatin1Char('\n'))};
}

}  // namespace

ServiceLogCard::ServiceLogCard(const Studio::AfterBoard& board,
                               const Studio::RecordedService& service,
                               std::shared_ptr<DesktopActions> desktop, QWidget* parent)
    : QWidget(parent) {
  const HealthLine line = healthLine(board.summary(service), service.log.has_value());
  // Stays null when the service has no log file, and the row is then made without a button. A log
  // whose summary is unusable still gets the button.
  QWidget* open = nullptr;
  if (service.log) {
    const QUrl address = QUrl::fromLocalFile(QString::fromStdString(service.log->string()));
    open = new AfterButton(
        QStringLiteral("Open the log"), std::nullopt, QovButtonStyle::Kind::secondary, 28,
        std::nullopt, false, std::nullopt, QStringLiteral("recordings.log.open"),
        [desktop = std::move(desktop), address] { desktop->openAddress(address); });
  }
  auto* health = new RowLine(line.icon, line.title, line.detail, line.colour, open);
  health->setObjectName(QStringLiteral("recordings.log"));

  auto* column = new QVBoxLayout(this);
  column->setContentsMargins(0, 0, 0, 0);
  column->addWidget(new AfterCard(
      16, 12, Theme::panel(), Theme::hairline(), 10, false, Qt::AlignLeft | Qt::AlignTop,
      {new CapsLabel(QStringLiteral("How the service went"), Theme::secondaryText()), health}));
}

}  // namespace QovVovividir
