#include "QovVovividir/Kit/Pictures/DesktopEntryIcon.h"

#include <QFile>
#include <QFileInfo>
#include <QString>

#include "QovVovividir/Kit/Pictures/DesktopIconTheme.h"

namespace QovVovividir {

namespace {

// Desktop entries are a few kilobytes; anything past this is not one.
constexpr qint64 longestLine = 4096;
constexpr int mostLines = 1000;

QString iconKey(const std::filesystem::path& entry) {
  QFile file(QString::fromStdString(entry.string()));
  if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) return {};
  bool inMainGroup = false;
  for (int line = 0; line < mostLines && !file.atEnd(); ++line) {
    const QString text = QString::fromUtf8(file.readLine(longestLine)).trimmed();
    if (text.startsWith('[')) {
      inMainGroup = text == QStringLiteral("[Desktop Entry]");
    } else if (inMainGroup && text.startsWith(QStringLiteral("Icon="))) {
      return text.mid(5).trimmed();
    }
  }
  return {};
}

}  // namespace

QIcon desktopEntryIcon(const std::filesystem::path& entry) {
  const QString name = iconKey(entry);
  if (name.isEmpty()) return {};
  if (QFileInfo(name).isAbsolute()) {
    return QFileInfo(name).isFile() ? QIcon(name) : QIcon();
  }
  // A theme icon's name is one file name within the theme, never a way out of it.
  if (name.contains('/') || name.contains(QStringLiteral(".."))) return {};
  return themedIcon(name);
}

}  // namespace QovVovividir
