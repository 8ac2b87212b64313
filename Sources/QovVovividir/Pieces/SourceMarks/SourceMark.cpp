/*
 * Resolves source marks to pictures and defines the shared marks the screens use.
 * SourceMark::picture picks a lookup by the mark's case: desktop entries for programs, the MIME
 * database and icon theme for file types, and SVG files for the application's own pictures. Those
 * SVG drawings are shared through one unlocked map, which is why lookups belong on the main
 * thread. Nothing is returned when a lookup fails, and the caller chooses the fallback.
 */
#include "QovVovividir/Pieces/SourceMarks/SourceMark.h"

#include <QMimeDatabase>
#include <QString>
#include <QSvgRenderer>

#include <map>
#include <memory>

#include "QovVovividir/Kit/Look/Resources.h"
#include "QovVovividir/Kit/Pictures/DesktopEntryIcon.h"
#include "QovVovividir/Kit/Pictures/DesktopIconTheme.h"
#include "QovVovividir/Pieces/SourceMarks/SourceKindWords.h"

namespace QovVovividir {

namespace {

// The database resolves an alias to its main name, so both spellings compare equal. A name it does
// not know is returned unchanged, so two unknown types are equal only when their text is.
QString canonicalType(const std::string& type) {
  const QString name = QString::fromStdString(type);
  const QMimeType known = QMimeDatabase().mimeTypeForName(name);
  return known.isValid() ? known.name() : name;
}

// The own pictures loaded so far, by name; only successful loads, never evicted.
std::map<std::string, std::shared_ptr<QSvgRenderer>, std::less<>>& found() {
  static std::map<std::string, std::shared_ptr<QSvgRenderer>, std::less<>> pictures;
  return pictures;
}

std::optional<MarkPicture> appPicture(const AppMark& app, const SourceMark::AppAt& appAt) {
  for (const std::string& bundleID : app.bundleIDs) {
    if (const auto entry = appAt(bundleID)) {
      QIcon icon = desktopEntryIcon(*entry);
      // The first identifier found decides: if its entry has no icon, the later identifiers are
      // not tried.
      if (icon.isNull()) return std::nullopt;
      return MarkPicture(std::move(icon));
    }
  }
  return std::nullopt;
}

std::optional<MarkPicture> filePicture(const FileMark& file) {
  const QMimeType type = QMimeDatabase().mimeTypeForName(QString::fromStdString(file.type));
  if (!type.isValid()) return std::nullopt;
  QIcon icon = themedIcon(type.iconName(), type.genericIconName());
  if (icon.isNull()) return std::nullopt;
  return MarkPicture(std::move(icon));
}

std::optional<MarkPicture> brandPicture(const BrandMark& brand) {
  auto& pictures = found();
  if (const auto kept = pictures.find(brand.name); kept != pictures.end()) {
    return MarkPicture(kept->second);
  }
  const auto file = SourceMark::resource(brand.name);
  if (!file) return std::nullopt;
  auto drawing = std::make_shared<QSvgRenderer>(QString::fromStdString(file->string()));
  if (!drawing->isValid()) return std::nullopt;
  // Stored only after the drawing proved valid, so a failed load leaves no entry and is tried
  // again at the next request. The map and the returned picture share one renderer.
  pictures.emplace(brand.name, drawing);
  return MarkPicture(std::move(drawing));
}

}  // namespace

bool FileMark::operator==(const FileMark& other) const {
  return canonicalType(type) == canonicalType(other.type);
}

// Defined here because SourceMark is still incomplete where the header declares ClusterMark, and
// comparing the vectors needs the whole type.
bool ClusterMark::operator==(const ClusterMark& other) const { return members == other.members; }

const SourceMark& SourceMark::powerPoint() {
  static const SourceMark mark(AppMark{{"com.microsoft.Powerpoint"}, "PPT"});
  return mark;
}

const SourceMark& SourceMark::keynote() {
  static const SourceMark mark(AppMark{{"com.apple.Keynote", "com.apple.iWork.Keynote"}, "KEY"});
  return mark;
}

const SourceMark& SourceMark::pdf() {
  static const SourceMark mark(FileMark{"application/pdf"});
  return mark;
}

const SourceMark& SourceMark::googleSlides() {
  static const SourceMark mark(BrandMark{"provider-google-slides"});
  return mark;
}

const SourceMark& SourceMark::vistrelApp() {
  static const SourceMark mark(BrandMark{"app-icon-vistrel"});
  return mark;
}

const SourceMark& SourceMark::quilloryApp() {
  static const SourceMark mark(BrandMark{"app-icon-quillory"});
  return mark;
}

const SourceMark& SourceMark::easelryApp() {
  static const SourceMark mark(BrandMark{"app-icon-easelry"});
  return mark;
}

const SourceMark& SourceMark::slides() {
  // Holds copies of the four marks. Calling their functions builds each one first, so the order in
  // which the statics are initialised does not matter.
  static const SourceMark mark(ClusterMark{{pdf(), keynote(), powerPoint(), googleSlides()}});
  return mark;
}

std::optional<std::filesystem::path> SourceMark::installedApp(const std::string&) {
  return std::nullopt;
}

std::optional<MarkPicture> SourceMark::picture(const AppAt& appAt) const {
  if (const auto* app = std::get_if<AppMark>(&value_)) return appPicture(*app, appAt);
  if (const auto* file = std::get_if<FileMark>(&value_)) return filePicture(*file);
  if (const auto* brand = std::get_if<BrandMark>(&value_)) return brandPicture(*brand);
  return std::nullopt;
}

std::optional<std::filesystem::path> SourceMark::resource(std::string_view name) {
  // Any ".." is refused, even inside a name such as "a..b". A NUL is refused because system calls
  // would end the path there and drop the ".svg".
  if (name.empty() || name.find('/') != std::string_view::npos ||
      name.find("..") != std::string_view::npos || name.find('\0') != std::string_view::npos) {
    return std::nullopt;
  }
  std::filesystem::path path = Resources::folder() / (std::string(name) + ".svg");
  std::error_code failure;
  // The error_code overload reports a failed check as false in place of throwing, so an
  // unreachable file counts as missing.
  if (!std::filesystem::is_regular_file(path, failure)) return std::nullopt;
  return path;
}

SourceMark mark(Studio::SavedInput::Kind kind) {
  if (kind == Studio::SavedInput::Kind::pages) return SourceMark::slides();
  // The symbol is a view into the words table, copied here because the mark owns its name.
  return SymbolMark{std::string(words(kind).symbol)};
}

}  // namespace QovVovividir
