/*
 * Opens the file picker for one movie, points it at the board's recordings folder and hands the
 * chosen file to the flow. The callback holds the flow by shared pointer, so it stays alive while
 * the chooser is open.
 */
#include "QovVovividir/After/Recordings/VideoImporter.h"

#include <QFileDialog>
#include <QWidget>

#include <utility>

#include "QovVovividir/Kit/Fields/FilePicker.h"

namespace QovVovividir::VideoImporter {

void choose(QWidget& over, std::shared_ptr<Studio::ClipsFlow> clips, std::function<void()> then,
            std::function<void()> closed) {
  const QString folder = QString::fromStdString(clips->board()->recordingsFolder().string());
  FilePicker::pick(&over, {}, {QStringLiteral("video/mp4"), QStringLiteral("video/quicktime")},
                   false,
                   [clips, then = std::move(then),
                    closed = std::move(closed)](std::vector<std::filesystem::path> chosen) {
                     // Comes before the empty check so that cancelling also reports the close;
                     // `then` runs ahead of start() and only for a chosen file.
                     if (closed) closed();
                     if (chosen.empty()) return;
                     if (then) then();
                     clips->start(chosen.front());
                   });
  // The picker opens where the dialog would by itself: the newest one is this chooser.
  const auto dialogs =
      over.findChildren<QFileDialog*>(FilePicker::dialogId, Qt::FindDirectChildrenOnly);
  if (!dialogs.isEmpty()) dialogs.back()->setDirectory(folder);
}

}  // namespace QovVovividir::VideoImporter
