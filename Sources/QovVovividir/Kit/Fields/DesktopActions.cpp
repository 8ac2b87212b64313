/*
 * Hands web addresses to the desktop and asks the file manager over D-Bus to select files. Showing
 * one file goes through the same path as showing several. The call is asynchronous, and both an
 * unreachable bus and an error reply lead to opening the folder.
 */
#include "QovVovividir/Kit/Fields/DesktopActions.h"

#include <QDBusMessage>
#include <QDBusPendingCall>
#include <QDBusPendingCallWatcher>
#include <QDesktopServices>
#include <QStringList>

#include <utility>

namespace QovVovividir {

namespace {

QUrl fileAddress(const std::filesystem::path& path) {
  return QUrl::fromLocalFile(QString::fromStdString(path.string()));
}

}  // namespace

DesktopActions::DesktopActions(QDBusConnection bus) : bus_(std::move(bus)) {}

void DesktopActions::openAddress(const QUrl& address) const { QDesktopServices::openUrl(address); }

void DesktopActions::showFile(const std::filesystem::path& file) const { showFiles({file}); }

void DesktopActions::showFiles(const std::vector<std::filesystem::path>& files) const {
  if (files.empty()) return;
  const QUrl folder = fileAddress(files.front().parent_path());
  if (!bus_.isConnected()) {
    QDesktopServices::openUrl(folder);
    return;
  }
  QStringList items;
  // FullyEncoded keeps each item a valid URI: a space in a file name goes out as %20.
  for (const auto& file : files) items << fileAddress(file).toString(QUrl::FullyEncoded);
  QDBusMessage call = QDBusMessage::createMethodCall(
      QString::fromUtf8(fileManagerService), QString::fromUtf8(fileManagerPath),
      QString::fromUtf8(fileManagerService), QStringLiteral("ShowItems"));
  call << items << QString();
  // The watcher has no parent and deletes itself once answered. The lambda holds its own copy of
  // the folder and not `this`, so the reply may arrive after this object is gone.
  auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, answerMilliseconds));
  QObject::connect(watcher, &QDBusPendingCallWatcher::finished, watcher,
                   [folder](QDBusPendingCallWatcher* answered) {
                     if (answered->isError()) QDesktopServices::openUrl(folder);
                     answered->deleteLater();
                   });
}

}  // namespace QovVovividir
