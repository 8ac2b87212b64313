/*
 * Judges the setup snapshot kept at going live by comparing it with the setup the pipeline is
 * running. One function takes the live values from the running service, flushes the week's store,
 * finds the matching snapshot and reads its file from disk, so both the saving and the file format
 * are put to the test. Two small helpers pick an entry by kind and unwrap its decoded payload.
 * Each mismatch becomes one sentence in the returned list.
 */
#include "Integration/Harness/AsStreamedCheck.h"

#include <algorithm>
#include <exception>
#include <optional>
#include <variant>

#include "Platform/Files/ReadFile.h"
#include "SceneCore/Scene/Format/ScenesFormat.h"
#include "SetupStore/SnapshotFile.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamEngine/Week/ChurchWeek.h"

namespace ServiceHarness {

namespace {

using StreamEngine::ChurchWeek;

// The payload of one kind in the snapshot, read back as its own format reads it.
const SetupStore::Envelope* entryOf(const SetupStore::SnapshotFile& file, const std::string& kind) {
  // The pointer leads into `file.entries`, so it holds only as long as the snapshot file it was
  // taken from; null when no entry has that kind.
  const auto found = std::find_if(file.entries.begin(), file.entries.end(),
                                  [&](const auto& entry) { return entry.name == kind; });
  return found == file.entries.end() ? nullptr : &found->envelope;
}

// Two steps can come up empty: the reading did not load, or it loaded as something other than the
// `Current` alternative. Both give none, which the callers then count as a mismatch.
template <class Payload>
std::optional<Payload> current(const SceneCore::ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  if (!loaded) return std::nullopt;
  const auto* now =
      std::get_if<typename SceneCore::ScenesFormat::Loaded<Payload>::Current>(&loaded->value);
  return now ? std::optional<Payload>(now->payload) : std::nullopt;
}

}  // namespace

std::vector<std::string> asStreamedProblems(ServicePipeline& pipeline) {
  // What went live, before the saving queue is waited for.
  const SceneCore::SceneSetup live = pipeline.runner().controller().state().scenes.setup;
  const SoundKit::SoundSettings sound = pipeline.engine().soundSettings();
  ChurchWeek& week = pipeline.week();
  // The snapshot is written on the saving queue, which this waits for.
  week.flush();
  const std::vector<SetupStore::SetupSnapshot> snapshots = week.store().snapshots();
  const auto taken = std::find_if(snapshots.begin(), snapshots.end(), [](const auto& snapshot) {
    return snapshot.kind == SetupStore::SnapshotKind::asStreamed;
  });
  // Without a snapshot there is nothing to compare, so this is the only problem told. Missing
  // kinds, below, do not end the check.
  if (taken == snapshots.end()) return {"going live kept no setup as streamed"};
  std::vector<std::string> problems;
  for (const std::string& kind : taken->missing) {
    problems.push_back("the setup as streamed lacks " + kind);
  }
  // Where the store keeps its snapshots: "snapshots/<id>.json" in its folder.
  const auto bytes =
      Platform::readWholeFile(week.store().folder() / "snapshots" / (taken->id + ".json"));
  const std::optional<SetupStore::SnapshotFile> file =
      bytes ? SetupStore::readSnapshotFile(*bytes) : std::nullopt;
  if (!file) {
    problems.push_back("the setup as streamed cannot be read");
    return problems;
  }
  const SetupStore::Envelope* scenes = entryOf(*file, ChurchWeek::scenes.name());
  // An empty optional is unequal to every value, so a payload that does not load fails here just
  // as one with other scenes does.
  if (!scenes || current(SceneCore::ScenesFormat::decodeScenes(scenes->payload)) != live.scenes) {
    problems.push_back("the setup as streamed does not hold the scenes that went live");
  }
  const SetupStore::Envelope* slide = entryOf(*file, ChurchWeek::holdingSlide.name());
  if (!slide ||
      current(SceneCore::ScenesFormat::decodeHoldingSlide(slide->payload)) != live.holdingSlide) {
    problems.push_back("the setup as streamed does not hold the Holding slide that went live");
  }
  const SetupStore::Envelope* heard = entryOf(*file, ChurchWeek::sound.name());
  std::optional<SoundKit::SoundSettings> kept;
  // Decoding may throw; `kept` then stays empty, as it does when the entry is absent, and the
  // comparison below reports either case.
  try {
    if (heard) kept = StreamBase::decodeJson<SoundKit::SoundSettings>(heard->payload);
  } catch (const std::exception&) {
  }
  if (kept != sound) {
    problems.push_back("the setup as streamed does not hold the sound settings that went live");
  }
  return problems;
}

}  // namespace ServiceHarness
