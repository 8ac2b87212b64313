#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>
#include <functional>
#include <vector>

class QWidget;

namespace QovVovividir {

// Asks the operator for files in a window-modal QFileDialog opened with open(), never exec(), so
// that no nested event loop holds up the studio's timers while it is up; the answer comes back
// only while `over` still exists (QPointer guard). Main queue only.
class FilePicker {
 public:
  // `mimeTypes` as QMimeDatabase names ("application/pdf", "video/*"); empty: any file. `chosen`
  // gets the paths, none when the operator cancelled.
  static void pick(QWidget* over, const QString& title, const QStringList& mimeTypes, bool several,
                   std::function<void(std::vector<std::filesystem::path>)> chosen);

  // The dialog's one name filter for those types, a "type/*" standing for every type the MIME
  // database knows under that prefix; empty for any file.
  static QString nameFilter(const QStringList& mimeTypes);

  static constexpr const char* dialogId = "filepicker";
};

}  // namespace QovVovividir
