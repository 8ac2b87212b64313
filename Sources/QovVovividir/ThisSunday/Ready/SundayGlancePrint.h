#pragma once

#include <QSizeF>

#include "Studio/Setup/SundayGlance.h"

class QWidget;

namespace QovVovividir {

class PrintRunner;

// Prints the Sunday at a glance page on the paper of the person's region. Main queue only.
namespace SundayGlancePrint {

inline constexpr const char* jobName = "Sunday at a glance";

// US Letter (612 × 792 points) where the current locale's region is the United States; A4
// (595 × 842) everywhere else, also for a locale without a region. Asked at each use.
QSizeF paper();

// Starts a print of the glance: a copy of the session's print settings, on `paper()` with no
// margins, named "Sunday at a glance", handed to `runner` to ask over `window` (the active
// window when none). Returns while the person is choosing; the session's settings stay as
// they are.
void print(const Studio::SundayGlance& glance, QWidget* window, PrintRunner& runner);

}  // namespace SundayGlancePrint

}  // namespace QovVovividir
