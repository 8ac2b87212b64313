/*
 * Translates a health alarm into the usage event that reports it. The identity picks the event's
 * kind through one switch, and an alarm without a kind gives no event. The level is translated
 * only once a kind is found.
 */
#include "Studio/Health/AlarmShown.h"

namespace Studio {

namespace {

using Case = HealthWatch::AlarmID::Case;
using Kind = Telemetry::TelemetryEvent::AlarmKind;

std::optional<Kind> kind(const HealthWatch::AlarmID& id) {
  switch (id.kind()) {
    case Case::noPicture:
      return Kind::noPicture;
    case Case::frozen:
      return Kind::frozen;
    // The one case that needs more than its kind: late sound and late picture are separate usage
    // kinds, and any media other than sound counts as picture.
    case Case::late:
      return id.media() == HealthWatch::AlarmMedia::sound ? Kind::lateSound : Kind::latePicture;
    case Case::black:
      return Kind::black;
    case Case::notHeard:
      return Kind::notHeard;
    case Case::offWhileSpeaking:
      return Kind::offWhileSpeaking;
    case Case::rateChanged:
      return Kind::rateChanged;
    case Case::unheard:
      return Kind::unheardSound;
    case Case::tooQuiet:
      return Kind::tooQuiet;
    case Case::tooLoud:
      return Kind::tooLoud;
    case Case::silence:
      return Kind::silence;
    case Case::hot:
      return Kind::hot;
    case Case::struggling:
      return Kind::struggling;
    case Case::battery:
      return Kind::battery;
    case Case::diskRoom:
      return Kind::diskRoom;
    case Case::slowDisk:
      return Kind::slowDisk;
    case Case::recordingStopped:
      return Kind::recordingStopped;
    case Case::internet:
      return Kind::internet;
    case Case::encoder:
      return Kind::encoder;
    case Case::platformEnded:
      return Kind::platformEnded;
    case Case::streamFailed:
      return Kind::streamFailed;
    case Case::carryOn:
      return std::nullopt;
  }
  // Reached only by a value that none of the cases lists; it then gives no event, just as carryOn
  // does.
  return std::nullopt;
}

}  // namespace

std::optional<Telemetry::TelemetryEvent> alarmShown(const HealthWatch::Alarm& alarm) {
  const std::optional<Kind> found = kind(alarm.id());
  if (!found) return std::nullopt;
  // Only fix stays fix; every other alarm level is reported as look.
  return Telemetry::TelemetryEvent::alarm(*found,
                                          alarm.level() == HealthWatch::AlarmLevel::fix
                                              ? Telemetry::TelemetryEvent::AlarmLevel::fix
                                              : Telemetry::TelemetryEvent::AlarmLevel::look);
}

}  // namespace Studio
