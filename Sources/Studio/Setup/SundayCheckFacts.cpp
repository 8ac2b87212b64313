// The snapshot the check list is made from, read from the running studio: the answers, the
// session's destinations and their tests, the runner's readings, the recordings folder, the
// input catalogue with each input's health, and the plan.
#include <algorithm>
#include <unordered_set>

#include "HealthWatch/Readings/PowerReading.h"
#include "OutputKit/Recorder/RecordingPlan.h"
#include "Studio/Health/WatchReadings.h"
#include "Studio/Setup/SceneBuilder.h"
#include "Studio/Setup/SetupWords.h"
#include "Studio/Setup/SundayActions.h"
#include "Studio/Setup/SundayChecks.h"

namespace Studio {

using OutputKit::RecordingPlan;
using StreamBase::InputHealth;

// A stepped rate by canvas height, each limit included in the lower step: 1080 gives 2'024'000,
// 1081 already gives 3'624'000, and everything above 1440 gives the last value. The short-parts
// figure and the estimate of room left both use it, so a change here moves both.
double SundayActions::recordingRate(std::int64_t canvasHeight) {
  if (canvasHeight <= 1080) return 2'024'000;
  if (canvasHeight <= 1440) return 3'624'000;
  return 6'024'000;
}

// Takes a new snapshot on every call and keeps none, so the rows show the studio as it is at that
// moment.
std::vector<SundayCheck> SundayActions::checks(Platform::Date) const {
  return SundayChecks::rows(facts(), short_.get());
}

CheckFacts SundayActions::facts() const {
  CheckFacts facts;
  const std::optional<SetupAnswers> answers = answers_();
  // Without saved answers this is false, and the studio counts as one that streams.
  facts.recordsOnly = answers && answers->recordsOnly();
  facts.isRecording = runner_.recorder() != nullptr;
  facts.frameRate = frameRate();
  for (const SavedDestination& destination : session_.destinations()) {
    facts.destinations.push_back({.id = destination.id,
                                  .name = destination.name,
                                  .kind = destination.kind,
                                  .hasKey = session_.hasKey(destination),
                                  .probe = probe(destination.id),
                                  .testing = testing_->contains(destination.id)});
  }
  // Only the recorder and the sounds are taken from these readings. The power reading is a fixed
  // value passed in to make the call, not a measurement.
  const HealthWatch::Readings readings =
      watchReadings(runner_.readings(), HealthWatch::PowerReading{.onBattery = false});
  // The recorder's own figure wins when it has one; otherwise the room is estimated from the
  // folder's free space. It stays unset when that cannot be read either.
  facts.roomSeconds = readings.recorder && readings.recorder->roomSeconds
                          ? readings.recorder->roomSeconds
                          : roomSeconds();
  facts.canvas = runner_.engine().renderer().canvas();
  facts.shortParts = RecordingPlan::shortParts(RecordingPlan::partLimit(runner_.place().recordings),
                                               recordingRate(facts.canvas.height));
  facts.sounds = readings.sounds;

  // `all` gets every saved picture input, `plugged` those without a known loss of picture. An
  // input whose health is unset, because the engine does not have it, counts as plugged: nothing
  // shows that it is missing.
  SceneBuilder::Sources plugged;
  SceneBuilder::Sources all;
  for (const SavedInput& input : inputs_.pictures()) {
    CheckFacts::Picture picture = this->picture(input);
    const bool unplugged = picture.health && (picture.health->kind() == InputHealth::Case::noSignal ||
                                              picture.health->kind() == InputHealth::Case::failed);
    if (!unplugged) plugged.insert(picture.id);
    all.insert(picture.id);
    // The move comes last because both inserts above still read the picture's id.
    facts.pictures.push_back(std::move(picture));
  }
  const SceneCore::SceneSetup& show = runner_.controller().state().scenes.setup;
  facts.scenesMissing = SceneBuilder::scenesMissing(show, plugged, all);
  facts.camerasLookRight = camerasLookRight_.get();
  // With no scenes the count stays unset instead of becoming 0, which keeps the "No music" row off
  // the list until there is a show.
  if (!show.scenes.empty()) {
    const auto& sources = runner_.controller().sound().sources;
    facts.musicBedTracks = std::count_if(sources.begin(), sources.end(), [](const auto& source) {
      return source.second.kind == SceneCore::SoundPage::Kind::musicBed;
    });
  }
  facts.countdown = countdown();
  // Only the first name is checked. With no names at all the fact stays unset and there is no row;
  // a first entry whose name is blank is passed on and becomes a "look" row.
  if (const std::vector<Name> shown = names(); !shown.empty()) {
    facts.firstName = CheckFacts::FirstName{shown.front().name, shown.front().partName};
  }
  // An empty list is still a value and gives 0, which asks for slides; no list leaves the fact
  // unset and gives no row.
  if (const std::optional<std::vector<Platform::Url>> pictures = slides()) {
    facts.slides = static_cast<std::int64_t>(pictures->size());
  }
  facts.start = plan_->start;
  return facts;
}

// The id and name come from the saved input, the rest from the engine if it has a source with that
// id. Otherwise health stays unset, which the picture rows read as "not being checked", not as a
// fault.
CheckFacts::Picture SundayActions::picture(const SavedInput& input) const {
  CheckFacts::Picture picture{.id = StreamBase::SourceID(input.id), .name = input.name};
  const StreamEngine::StreamEngine& engine = runner_.engine();
  if (const std::optional<InputKit::SourceEntry> entry = engine.sources().entry(picture.id)) {
    picture.isSwitcher = entry->role == InputKit::InputRole::switcher;
    picture.health = engine.health(entry->key());
    picture.isBlack = engine.isBlack(entry->key());
  }
  return picture;
}

// Passes on whether each destination has a key, never the key itself.
std::vector<SundayActions::SessionDestination> SundayActions::sessionDestinations() const {
  std::vector<SessionDestination> list;
  for (const SavedDestination& destination : session_.destinations()) {
    list.push_back({destination.name, session_.hasKey(destination)});
  }
  return list;
}

// The first source with the switcher role decides, and later ones are not looked at. Without a
// switcher there is no text, and so no frame rate row.
std::optional<std::string> SundayActions::frameRate() const {
  const StreamEngine::StreamEngine& engine = runner_.engine();
  for (const InputKit::SourceEntry& entry : engine.sources().entries()) {
    if (entry.role == InputKit::InputRole::switcher) {
      return SetupWords::frameRate(engine.renderer().measuredRate(entry.key()));
    }
  }
  return std::nullopt;
}

std::optional<double> SundayActions::roomSeconds() const {
  const std::filesystem::path& folder = runner_.place().recordings;
  // Unknown free space gives no estimate, which is not the same as an estimate of zero seconds.
  const std::optional<std::int64_t> free = RecordingPlan::freeBytes(folder);
  if (!free) return std::nullopt;
  return RecordingPlan::secondsLeft(*free, recordingRate(runner_.engine().renderer().canvas().height),
                                    RecordingPlan::reserve(folder));
}

}  // namespace Studio
