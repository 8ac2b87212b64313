#include "QovVovividir/Kit/Pictures/DesktopIconTheme.h"

#include <QStandardPaths>
#include <QStringList>

namespace QovVovividir {

namespace {

// Under a desktop, Qt's platform theme names the icon theme and where themes lie. Without one
// (a bare X server, the offscreen platform) Qt knows neither, so the freedesktop folders are
// added and Adwaita, which the application depends on, stands in; the desktop's own choice is
// kept where there is one.
void findDesktopThemes() {
  QStringList paths = QIcon::themeSearchPaths();
  for (const QString& folder : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation,
                                                         QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory)) {
    if (!paths.contains(folder)) paths << folder;
  }
  if (paths != QIcon::themeSearchPaths()) QIcon::setThemeSearchPaths(paths);
  if (QIcon::themeName().isEmpty()) QIcon::setThemeName(QStringLiteral("Adwaita"));
  if (QIcon::fallbackThemeName().isEmpty()) QIcon::setFallbackThemeName(QStringLiteral("Adwaita"));
}

}  // namespace

QIcon themedIcon(const QString& name, const QString& generic) {
  static const bool found = (findDesktopThemes(), true);
  (void)found;
  if (!name.isEmpty() && QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
  if (!generic.isEmpty() && QIcon::hasThemeIcon(generic)) return QIcon::fromTheme(generic);
  return {};
}

}  // namespace QovVovividir
