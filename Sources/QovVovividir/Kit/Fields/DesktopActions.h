#pragma once

#include <QDBusConnection>
#include <QUrl>

#include <filesystem>
#include <vector>

namespace QovVovividir {

// What the studio asks of the person's desktop: a web address opened in their browser, and a
// file shown selected in their file manager. The file manager is asked over the given bus
// (the session bus in the app) through the freedesktop FileManager1 interface that the common
// file managers answer; when none answers, or the bus cannot be reached, the file's folder is
// opened instead. Nothing here waits: the file manager's answer comes back on the main queue.
// Main queue only.
class DesktopActions {
 public:
  explicit DesktopActions(QDBusConnection bus = QDBusConnection::sessionBus());

  void openAddress(const QUrl& address) const;
  void showFile(const std::filesystem::path& file) const;
  // The files selected together in one window of the file manager, in the order given; the
  // first file's folder when no file manager answers. Nothing happens for no files.
  void showFiles(const std::vector<std::filesystem::path>& files) const;

  static constexpr const char* fileManagerService = "org.freedesktop.FileManager1";
  static constexpr const char* fileManagerPath = "/org/freedesktop/FileManager1";
  // How long the file manager has to answer before the folder is opened instead.
  static constexpr int answerMilliseconds = 5000;

 private:
  QDBusConnection bus_;
};

}  // namespace QovVovividir
