#include "SoundKit/Chain/SoundSettings.h"

#include <algorithm>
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
  const auto delayMs = delay.decode<std::int32_t>();
  delay.require(delayMs >= minDelayMs && delayMs <= maxDelayMs, delayRefusal);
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
