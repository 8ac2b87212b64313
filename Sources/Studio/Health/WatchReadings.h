#pragma once

#include "HealthWatch/Readings/PowerReading.h"
#include "HealthWatch/Readings/Readings.h"
#include "StreamEngine/Readings/EngineReadings.h"

namespace Studio {

// The engine's readings as the health watch takes them, field by field, with the computer's
// power as given: a picture drawn on Live is read on Live, every other on Next, and the
// renderer's late or repeated frames are the late ones.
HealthWatch::Readings watchReadings(const StreamEngine::EngineReadings& readings,
                                    HealthWatch::PowerReading power);

}  // namespace Studio
