#pragma once

#include "SceneCore/Scene/Model/Calendar.h"

namespace StreamEngine {

// The calendar of the computer's own time zone; UTC when the zone cannot be told.
SceneCore::Calendar hostCalendar();

}  // namespace StreamEngine
