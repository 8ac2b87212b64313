#include "SoundKit/Chain/SoundSettings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "StreamBase/Coding/Codec.h"

namespace SoundKit {

using StreamBase::Decoder;
using StreamBase::Json;

namespace {

constexpr const char* delayRefusal = "a delay is -200 to 1,000 ms";

}  // namespace

SoundSettings::Source::Source(int delayMs_, bool cutsBackgroundNoise_, bool evensOutVolume_,
                              bool mustBeHeard_)
    : delayMs(std::clamp(delayMs_, minDelayMs, maxDelayMs)),
      cutsBackgroundNoise(cutsBackgroundNoise_),
      evensOutVolume(evensOutVolume_),
      mustBeHeard(mustBeHeard_) {}

SoundSettings::Source SoundSettings::Source::decode(const Decoder& decoder) {
  const Decoder delay = decoder["delayMs"];
  // A whole number outside the range is refused with the delay's own sentence however large
  // it is, also beyond what an Int32 holds; a fraction is not a whole number of milliseconds.
  const double asNumber = delay.number();
  delay.require(
      std::trunc(asNumber) != asNumber || (asNumber >= minDelayMs && asNumber <= maxDelayMs),
      delayRefusal);
  const auto delayMs = delay.decode<std::int32_t>();
  return Source(delayMs, decoder.decode<bool>("cutsBackgroundNoise"),
                decoder.decode<bool>("evensOutVolume"), decoder.decode<bool>("mustBeHeard"));
}

Json SoundSettings::encode() const {
  Json members = Json::object();
  for (const auto& [id, source] : sources) members[id.rawValue] = StreamBase::encodeJson(source);
  Json object = Json::object();
  object["master"] = StreamBase::encodeJson(master);
  object["sources"] = std::move(members);
  return object;
}

SoundSettings SoundSettings::decode(const Decoder& decoder) {
  SoundSettings settings{decoder.decode<StreamBase::Gain>("master"), {}};
  const Decoder members = decoder["sources"];
  // Looking up any member refuses a value that is not an object, as every lookup does.
  (void)members.ifPresent("");
  for (const auto& [name, value] : members.json().items()) {
    settings.sources.emplace(StreamBase::SourceID(name), members[name].decode<Source>());
  }
  return settings;
}

}  // namespace SoundKit
