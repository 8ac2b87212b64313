#pragma once

#include <QRectF>

#include "QovVovividir/ThisSunday/Page/ThisSundayModel.h"

class QPainter;

namespace QovVovividir {

// The dot before a step's name in the step strip, in a 20 pt frame: the shown step's number on a
// filled disc, an eye for a step opened this week, an amber triangle for one with something to
// fix, and the number in a thin ring for one not opened yet.
void paintStepDot(QPainter& painter, const QRectF& frame, SundayStep step,
                  ThisSundayModel::RailState state);

inline constexpr double stepDotSize = 20;

}  // namespace QovVovividir
