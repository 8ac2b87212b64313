#pragma once

#include <QString>
#include <QStringList>

#include <filesystem>

#include "QovVovividir/Prepare/AddSource/Sheet/AddKind.h"

namespace QovVovividir {

// Whether a file is of a kind the add-a-source wizard takes, judged by its name's extension
// alone (the MIME database's type for it, or a type it inherits from, among the kind's
// `AddKinds::fileTypes`), so that judging never reads a file: a drop of thousands judges fast
// and a name that leads nowhere is judged like any other. Safe from any thread.
struct ChooseFileTypes {
  static bool accepts(AddKind kind, const std::filesystem::path& file);
  // The names of the kind's types, for the open dialog.
  static QStringList names(AddKind kind);
  // What the problem line says of a file the kind does not take.
  static QString refusal(AddKind kind);
};

}  // namespace QovVovividir
