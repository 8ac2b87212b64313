#include "QovVovividir/ThisSunday/Content/SlideOrder.h"

#include <QCollator>
#include <QLocale>
#include <QString>

#include <algorithm>

namespace QovVovividir {

std::vector<std::filesystem::path> slideOrder(std::vector<std::filesystem::path> files) {
  // The C locale compares code units and knows no numbers; a person's language, or without one
  // English, does.
  QLocale language;
  if (language.language() == QLocale::C) language = QLocale(QLocale::English);
  QCollator collator(language);
  collator.setNumericMode(true);
  const auto name = [](const std::filesystem::path& file) {
    return QString::fromStdString(file.filename().string());
  };
  std::stable_sort(files.begin(), files.end(),
                   [&](const std::filesystem::path& one, const std::filesystem::path& other) {
                     return collator.compare(name(one), name(other)) < 0;
                   });
  return files;
}

}  // namespace QovVovividir
