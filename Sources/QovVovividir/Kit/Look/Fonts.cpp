#include "QovVovividir/Kit/Look/Fonts.h"

#include <QFontDatabase>
#include <QRawFont>
#include <QString>
#include <QStringList>

#include <system_error>

namespace QovVovividir::Fonts {
namespace {

std::optional<std::string>& family() {
  static std::optional<std::string> registered;
  return registered;
}

}  // namespace

std::optional<std::string> registerFrom(const std::optional<std::filesystem::path>& folder) {
  if (!folder) return std::nullopt;
  std::error_code failure;
  std::filesystem::directory_iterator files(*folder, failure);
  if (failure) return std::nullopt;
  std::optional<std::string> found;
  // A listing that fails part way stops there rather than throwing.
  for (; !failure && files != std::filesystem::directory_iterator(); files.increment(failure)) {
    if (files->path().extension() != ".ttf") continue;
    const QString path = QString::fromStdString(files->path().string());
    const int id = QFontDatabase::addApplicationFont(path);
    if (id < 0) continue;
    for (const QString& name : QFontDatabase::applicationFontFamilies(id)) {
      if (found || !name.startsWith(QStringLiteral("DM Sans"))) continue;
      // The file's own face, not the database's: an earlier registration may hold the others.
      if (QRawFont(path, 13).styleName() == QStringLiteral("Regular")) found = name.toStdString();
    }
  }
  if (found && !family()) family() = found;
  return found;
}

const std::optional<std::string>& textFamily() { return family(); }

bool isAvailable() { return family().has_value(); }

}  // namespace QovVovividir::Fonts
