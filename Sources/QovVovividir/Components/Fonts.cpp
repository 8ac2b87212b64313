/*
 * Loads a folder's fonts into Qt's application font database and remembers, for the whole process,
 * which family is the text face. registerFrom writes that memory and textFamily reads it, so
 * registration has to come first.
 */
#include "QovVovividir/Components/Fonts.h"

#include <QFontDatabase>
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
  for (const auto& entry : files) {
    // The comparison is case-sensitive: a file ending in ".TTF" is passed over.
    if (entry.path().extension() != ".ttf") continue;
    const int id = QFontDatabase::addApplicationFont(QString::fromStdString(entry.path().string()));
    if (id < 0) continue;
    for (const QString& name : QFontDatabase::applicationFontFamilies(id)) {
      if (name.startsWith(QStringLiteral("DM Sans")) && !found) found = name.toStdString();
    }
  }
  // A later call with another folder cannot replace the kept family, though it still returns what
  // it found itself.
  if (found && !family()) family() = found;
  return found;
}

const std::optional<std::string>& textFamily() { return family(); }

}  // namespace QovVovividir::Fonts
