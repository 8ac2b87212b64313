#include "QovVovividir/After/Clips/Interruptions/DriveName.h"

#include <QDir>
#include <QStorageInfo>
#include <QString>

#include <algorithm>

namespace QovVovividir::DriveName {

namespace {

// Whether `file` lies inside `place`, both taken as written: "/mediafiles/a" is not in
// "/media".
bool isInside(const std::filesystem::path& file, const std::filesystem::path& place) {
  const std::filesystem::path inner = file.lexically_normal();
  const std::filesystem::path outer = place.lexically_normal();
  auto step = inner.begin();
  for (auto each = outer.begin(); each != outer.end(); ++each) {
    // A place written with a closing slash ends in an empty name, which any file continues.
    if (each->empty()) continue;
    if (step == inner.end() || *step != *each) return false;
    ++step;
  }
  return step != inner.end();
}

}  // namespace

const std::vector<std::filesystem::path>& drivePlaces() {
  static const std::vector<std::filesystem::path> places{"/media", "/run/media", "/mnt"};
  return places;
}

std::optional<std::string> of(const std::filesystem::path& file,
                              const std::vector<std::filesystem::path>& places) {
  if (std::none_of(places.begin(), places.end(),
                   [&file](const std::filesystem::path& place) { return isInside(file, place); })) {
    return std::nullopt;
  }
  const QStorageInfo volume(QString::fromStdString(file.string()));
  if (!volume.isValid() || !volume.isReady() || volume.isRoot()) return std::nullopt;
  QString name = volume.name();
  if (name.isEmpty()) name = QDir(volume.rootPath()).dirName();
  if (name.isEmpty()) return std::nullopt;
  return name.toStdString();
}

}  // namespace QovVovividir::DriveName
