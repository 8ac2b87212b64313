#pragma once

namespace HealthWatch {

// The side of a source an alarm is about.
enum class AlarmMedia { picture, sound };

}  // namespace HealthWatch
