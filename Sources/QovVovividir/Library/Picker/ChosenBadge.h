#pragma once

#include <cstddef>
#include <string>

class QWidget;

namespace QovVovividir {

class FilledLabel;

// The text on a chosen picture: "✓ Chosen" while it is the only one, else "✓ " and its place
// in the order of picking, counted from 1 ("✓ 2nd").
std::string chosenMark(std::size_t place, std::size_t count);

// That text on a capsule of black at 75 %, 6 pt beside it and 2 pt above and below
// ("library.badge").
FilledLabel* chosenBadge(std::size_t place, std::size_t count, QWidget* parent = nullptr);

}  // namespace QovVovividir
