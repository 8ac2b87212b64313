/*
 * Builds one row of buttons that hand a service's files to the desktop: a play button for each
 * part in turn, then one button for all the files together. Paths and addresses are copied into
 * the press handlers, so the row does not need `service` once it is built. The handlers share
 * ownership of `desktop`.
 */
#include "QovVovividir/After/Detail/ServiceFiles.h"

#include <QHBoxLayout>
#include <QUrl>

#include <utility>
#include <vector>

#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"

namespace QovVovividir {

ServiceFiles::ServiceFiles(const Studio::RecordedService& service,
                           std::shared_ptr<DesktopActions> desktop, QWidget* parent)
    : QWidget(parent) {
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(0, 0, 0, 0);
  row->setSpacing(8);
  // One part gives "Play"; two give "Play part 1" and "Play part 2" when the parts are numbered 1
  // and 2. The object name carries the number either way.
  const bool several = service.parts.size() >= 2;
  for (const auto& part : service.parts) {
    const QString number = QString::number(part.number);
    const QUrl address = QUrl::fromLocalFile(QString::fromStdString(part.url.string()));
    auto* play =
        new AfterButton(several ? QStringLiteral("Play part ") + number : QStringLiteral("Play"),
                        "play", QovButtonStyle::Kind::secondary, 32, std::nullopt, false,
                        std::nullopt, QStringLiteral("recordings.play.") + number,
                        [desktop, address] { desktop->openAddress(address); });
    play->setEnabled(!part.isRecordingNow);
    row->addWidget(play, 0, Qt::AlignVCenter);
  }
  std::vector<std::filesystem::path> files;
  for (const auto& part : service.parts) files.push_back(part.url);
  row->addWidget(
      new AfterButton(
          QStringLiteral("Show in the file manager"), "viewfinder", QovButtonStyle::Kind::secondary,
          32, std::nullopt, false, std::nullopt, QStringLiteral("recordings.reveal"),
          [desktop = std::move(desktop), files = std::move(files)] { desktop->showFiles(files); }),
      0, Qt::AlignVCenter);
  row->addStretch(1);
}

}  // namespace QovVovividir
