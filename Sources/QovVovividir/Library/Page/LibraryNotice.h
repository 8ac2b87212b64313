#pragma once

#include <QString>

class QWidget;

namespace QovVovividir {

// The sentence a library tab shows in place of its grid when it has nothing to list: wrapped,
// in the secondary text colour, 8 pt below what stands above it. Named "library.notice".
QWidget* libraryNotice(const QString& text);

}  // namespace QovVovividir
