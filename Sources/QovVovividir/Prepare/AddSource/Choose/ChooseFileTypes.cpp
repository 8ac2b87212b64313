#include "QovVovividir/Prepare/AddSource/Choose/ChooseFileTypes.h"

#include <QMimeDatabase>
#include <QSet>

#include <map>
#include <mutex>

namespace QovVovividir {

namespace {

// The kind's type names, asked of the database once per kind: the image and video kinds take
// hundreds of types, and a drop may judge thousands of files.
const QSet<QString>& acceptedNames(AddKind kind) {
  static std::mutex guard;
  static std::map<AddKind, QSet<QString>> known;
  const std::lock_guard<std::mutex> hold(guard);
  auto found = known.find(kind);
  if (found == known.end()) {
    QSet<QString> names;
    for (const QMimeType& type : AddKinds::fileTypes(kind)) names.insert(type.name());
    found = known.emplace(kind, std::move(names)).first;
  }
  return found->second;
}

}  // namespace

bool ChooseFileTypes::accepts(AddKind kind, const std::filesystem::path& file) {
  // The name as the file system holds it; bytes that are no UTF-8 cannot make an extension
  // the database knows, so they are judged as what they are.
  const QString name = QString::fromStdString(file.filename().string());
  if (name.isEmpty()) return false;
  const QMimeType type = QMimeDatabase().mimeTypeForFile(name, QMimeDatabase::MatchExtension);
  if (!type.isValid() || type.isDefault()) return false;
  const QSet<QString>& accepted = acceptedNames(kind);
  if (accepted.contains(type.name())) return true;
  for (const QString& ancestor : type.allAncestors()) {
    if (accepted.contains(ancestor)) return true;
  }
  return false;
}

QStringList ChooseFileTypes::names(AddKind kind) {
  QStringList names;
  for (const QMimeType& type : AddKinds::fileTypes(kind)) names.append(type.name());
  return names;
}

QString ChooseFileTypes::refusal(AddKind kind) {
  switch (kind) {
    case AddKind::image:
      return QStringLiteral("That is not an image. Drop a poster, photo or logo.");
    case AddKind::video:
      return QStringLiteral("That is not a video. Drop an MP4 or MOV file.");
    case AddKind::powerPoint:
      return QStringLiteral("That is not a PowerPoint file. Drop a .pptx file.");
    case AddKind::keynote:
      return QStringLiteral("That is not a Keynote file. Drop a .key file.");
    default:
      return QStringLiteral("That is not a PDF. Drop a PDF file.");
  }
}

}  // namespace QovVovividir
