#pragma once

#include <cstddef>
#include <string>

namespace QovVovividir {

// A place counted from 1 as English writes it: "1st", "2nd", "3rd", "4th", and "th" after any
// number ending in 11, 12 or 13 ("11th", "112th").
std::string ordinal(std::size_t place);

}  // namespace QovVovividir
