/*
 * Flattens an optional engine level into plain fields by handing them to the member-wise
 * constructor; `level &&` and `level ?` come before each dereference, so an absent level is not
 * read.
 */
#include "HealthWatch/Readings/SoundReading.h"

namespace HealthWatch {

SoundReading::SoundReading(StreamBase::SourceID id_, std::string name_, bool mustBeHeard_,
                           float liveGain_, const std::optional<SoundKit::SourceLevel>& level,
                           bool seenOnLive_)
    : SoundReading(std::move(id_), std::move(name_), mustBeHeard_, liveGain_, level.has_value(),
                   level && level->hasSignal, level && level->heardSpeech,
                   level && level->hasRateMismatch, level ? level->lag : 0,
                   level ? level->level : 0, seenOnLive_) {}

}  // namespace HealthWatch
