// What the sound engine mixes for a render target.

#include <algorithm>
#include <cmath>
#include <limits>

#include "SceneCore/Program/CoreState.h"

namespace SceneCore {

namespace {

// The level as a single-precision gain when it is heard: finite and above 0 after rounding to
// a float. A level beyond the float range rounds to infinity and is silent.
std::optional<float> audibleLevel(double level) {
  constexpr double largest = std::numeric_limits<float>::max();
  // Halfway between the largest float and the next power of two: from here on rounding to a
  // float gives infinity.
  const double roundsToInfinity = std::ldexp(1.0, 128) - std::ldexp(1.0, 103);
  // The comparisons are negated so that NaN, for which both are false, is silent as well.
  if (!(level > 0) || !(level < roundsToInfinity)) return std::nullopt;
  // A level just above the largest float is set to that float, because casting a value outside the
  // float range is undefined.
  const float rounded =
      level > largest ? std::numeric_limits<float>::max() : static_cast<float>(level);
  // A tiny level such as 1e-60 is above 0 as a double but becomes 0 as a float.
  if (!(rounded > 0)) return std::nullopt;
  return rounded;
}

const SourceSound* settingFor(const std::vector<SourceSound>& settings,
                              const StreamBase::SourceID& source) {
  const auto found = std::find_if(settings.begin(), settings.end(),
                                  [&](const SourceSound& sound) { return sound.source == source; });
  return found == settings.end() ? nullptr : &*found;
}

}  // namespace

// Settles each source's state in three steps: the page, then the scene's sound, then the live
// overrides. Only the live target brings overrides, a hold, a music break and a ramp.
StreamBase::MixPlan CoreState::mixPlan(const StreamBase::RenderTarget& target,
                                       const SoundPage& page) const {
  using Case = StreamBase::RenderTarget::Case;
  std::optional<Composition> composition;
  bool held = false;
  bool musicBreakOn = false;
  static const std::vector<SourceSound> noOverrides;
  const std::vector<SourceSound>* overrides = &noOverrides;
  std::optional<StreamBase::MixPlan::Ramp> ramp;
  switch (target.kind()) {
    case Case::live:
      composition = live.side.composition;
      held = live.side.holding;
      musicBreakOn = live.musicBreak.has_value();
      overrides = &live.sound;
      ramp = live.ramp;
      break;
    case Case::next:
      composition = nextComposition();
      break;
    case Case::scene:
      composition = this->composition(*target.sceneID());
      break;
  }
  // Reached with an empty Next or with a scene that is not in the setup.
  if (!composition) return StreamBase::MixPlan::silence;

  std::vector<StreamBase::SourceID> drawn;
  // During a hold drawn stays empty, which silences media but leaves the other kinds to their
  // settings.
  if (!held) drawn = composition->drawnSources();

  StreamBase::MixPlan plan;
  plan.ramp = ramp;
  for (const auto& [id, source] : page.sources) {
    const SourceSound* scene = settingFor(composition->sound, id);
    const SourceSound* onAir = settingFor(*overrides, id);
    // A music bed starts off whatever the page says, until a scene or live setting turns it on.
    bool on = source.kind != SoundPage::Kind::musicBed && source.on;
    if (scene && scene->on) on = *scene->on;
    if (onAir && onAir->on) on = *onAir->on;
    // On and level are overridden separately: with page level 1, scene level 0.5 and a live
    // setting that only turns the source on, the result is on at 0.5.
    double level = source.level;
    if (scene && scene->level) level = *scene->level;
    if (onAir && onAir->level) level = *onAir->level;

    const bool media = source.kind == SoundPage::Kind::media;
    const bool pictureDrawn = std::find(drawn.begin(), drawn.end(), id) != drawn.end();
    const std::optional<float> audible = audibleLevel(level);
    const bool heard = on && !musicBreakOn && audible && (!media || pictureDrawn);

    const auto drawnAt = composition->revisions.find(id);
    // Media is keyed at the revision its composition draws: if Live shows revision 2 and the
    // source has since risen to 3, the gain goes to 2. Other kinds use the current revision.
    const std::int64_t revision =
        media && drawnAt != composition->revisions.end() ? drawnAt->second : currentRevision(id);
    plan.gains.insert_or_assign(StreamBase::InputKey(id, revision),
                                heard ? StreamBase::Gain(*audible) : StreamBase::Gain::silent);
  }
  return plan;
}

}  // namespace SceneCore
