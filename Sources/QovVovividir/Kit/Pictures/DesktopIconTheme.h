#pragma once

#include <QIcon>
#include <QString>

namespace QovVovividir {

// An icon of the desktop's theme by its freedesktop name ("application-pdf"), else by the
// generic name of its family ("x-office-document"); where the desktop's theme has neither,
// Adwaita's. A null icon when none has it.
QIcon themedIcon(const QString& name, const QString& generic = {});

}  // namespace QovVovividir
