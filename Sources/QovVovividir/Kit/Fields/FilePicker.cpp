/*
 * Shows a file dialog without blocking and passes the chosen paths to a callback. MIME type names
 * are first turned into one name filter through Qt's MIME database; the callback then runs from
 * the dialog's finished signal, with an empty list on cancel.
 */
#include "QovVovividir/Kit/Fields/FilePicker.h"

#include <QFile>
#include <QFileDialog>
#include <QMimeDatabase>
#include <QMimeType>
#include <QPointer>
#include <QWidget>

#include <utility>

namespace QovVovividir {

namespace {

// The file patterns of a type, or of every type under a "type/*" prefix.
QStringList patternsOf(const QMimeDatabase& types, const QString& name) {
  if (name.endsWith(QStringLiteral("/*"))) {
    const QString prefix = name.chopped(1);
    QStringList patterns;
    for (const QMimeType& type : types.allMimeTypes())
      if (type.name().startsWith(prefix)) patterns += type.globPatterns();
    return patterns;
  }
  const QMimeType type = types.mimeTypeForName(name);
  return type.isValid() ? type.globPatterns() : QStringList();
}

std::vector<std::filesystem::path> pathsOf(const QStringList& files) {
  std::vector<std::filesystem::path> paths;
  paths.reserve(static_cast<std::size_t>(files.size()));
  // encodeName gives the bytes the file system uses for the name, which a path needs to find the
  // file again.
  for (const QString& file : files) paths.emplace_back(QFile::encodeName(file).toStdString());
  return paths;
}

}  // namespace

QString FilePicker::nameFilter(const QStringList& mimeTypes) {
  if (mimeTypes.isEmpty()) return {};
  const QMimeDatabase types;
  QStringList patterns;
  for (const QString& name : mimeTypes) patterns += patternsOf(types, name);
  // Several types may share a pattern, so each is listed once.
  patterns.removeDuplicates();
  patterns.sort();
  // A type the database does not know still keeps the dialog to no file rather than to all.
  if (patterns.isEmpty()) patterns += QStringLiteral("*.unknown-type");
  const QMimeType one = types.mimeTypeForName(mimeTypes.front());
  const QString label = mimeTypes.size() == 1 && one.isValid() && !mimeTypes.front().endsWith('*')
                            ? one.comment()
                            : QStringLiteral("Supported files");
  return label + QStringLiteral(" (") + patterns.join(' ') + QLatin1Char(')');
}

void FilePicker::pick(QWidget* over, const QString& title, const QStringList& mimeTypes,
                      bool several, std::function<void(std::vector<std::filesystem::path>)> chosen) {
  auto* dialog = new QFileDialog(over);
  dialog->setObjectName(dialogId);
  dialog->setWindowModality(Qt::WindowModal);
  dialog->setAcceptMode(QFileDialog::AcceptOpen);
  dialog->setFileMode(several ? QFileDialog::ExistingFiles : QFileDialog::ExistingFile);
  if (!title.isEmpty()) dialog->setWindowTitle(title);
  const QString filter = nameFilter(mimeTypes);
  if (!filter.isEmpty()) dialog->setNameFilter(filter);
  const QPointer<QWidget> guard(over);
  // A null QPointer alone cannot tell a widget that was destroyed from one that was never given.
  // This flag can, so a dialog without `over` still answers.
  const bool guarded = over != nullptr;
  QObject::connect(dialog, &QFileDialog::finished, dialog,
                   [dialog, guard, guarded, chosen = std::move(chosen)](int result) {
                     // The dialog is still emitting its signal here, so it is deleted later, from
                     // the event loop, and its selected files can still be read below.
                     dialog->deleteLater();
                     if (guarded && guard.isNull()) return;
                     chosen(result == QDialog::Accepted ? pathsOf(dialog->selectedFiles())
                                                        : std::vector<std::filesystem::path>{});
                   });
  dialog->open();
}

}  // namespace QovVovividir
