#pragma once

#include <QString>

namespace QovVovividir {

// A video's time in whole seconds as a clock: "1:30" below an hour, "1:02:05" from an hour on.
// Below nothing, or not a number, reads "0:00"; the fraction is dropped. A time too large for
// whole seconds (infinity among them) reads as the largest whole number of seconds.
QString clock(double seconds);

}  // namespace QovVovividir
