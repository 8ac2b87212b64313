#pragma once

#include <QColor>

#include <optional>
#include <string>

#include "QovVovividir/Library/Cards/IconLabel.h"

namespace QovVovividir {

// What the library page's check button says of the maker's library: out of reach, the last
// check's failure, or online. A failure is told in amber; what is on this computer still works.
struct OnlineLine {
  IconLabel label;
  QColor colour;
};

// Out of reach wins over a note; without either the library is online.
OnlineLine onlineLine(bool offline, const std::optional<std::string>& note);

}  // namespace QovVovividir
