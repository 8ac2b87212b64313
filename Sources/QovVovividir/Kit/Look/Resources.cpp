/*
 * Works out a path afresh at each call, without checking that the folder exists.
 */
#include "QovVovividir/Kit/Look/Resources.h"

#include <QCoreApplication>

#include <cstdlib>

namespace QovVovividir::Resources {

std::filesystem::path folder() {
  // A variable set to nothing counts as unset.
  if (const char* named = std::getenv("TESSARY_RESOURCES"); named != nullptr && *named != '\0') {
    return named;
  }
  return std::filesystem::path(QCoreApplication::applicationDirPath().toStdString()) / "Resources";
}

}  // namespace QovVovividir::Resources
