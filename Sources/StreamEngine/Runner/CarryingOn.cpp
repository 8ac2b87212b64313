// Carrying a service on after the app stopped during it, and the lock on the picture size while
// a service runs or waits to be carried on.
#include <algorithm>
#include <limits>
#include <system_error>
#include <utility>

#include "SceneCore/Program/ProgramOperation.h"
#include "SceneCore/Scene/Editing/Refusal.h"
#include "StreamEngine/Runner/ServiceRunner.h"

namespace StreamEngine {

namespace {

using Operation = SceneCore::ProgramOperation;

// The ceilings the journal kept, by destination id; a height that is not one of the four output
// sizes is dropped.
std::map<std::string, OutputKit::OutputSize> ceilingsOf(
    const std::optional<std::map<std::string, std::int64_t>>& heights) {
  std::map<std::string, OutputKit::OutputSize> ceilings;
  if (!heights) return ceilings;
  for (const auto& [id, height] : *heights) {
    if (const auto size = OutputKit::OutputSize::fromRawValue(height)) ceilings.emplace(id, *size);
  }
  return ceilings;
}

tl::unexpected<Platform::Failure> refused(const RunnerRefusal& refusal) {
  return Platform::failed(std::make_error_code(std::errc::operation_not_permitted),
                          refusal.sentence);
}

// For the cases in which nothing can be carried on: recovery answers them with its own sentence.
Recovery::Resume doingNothing() {
  return {
      [](const std::string&, std::int64_t,
         const std::optional<Platform::Url>&) -> Platform::Expected<void> { return {}; },
      [](const std::vector<RecoveryDestination>&) -> Platform::Expected<std::vector<std::string>> {
        return std::vector<std::string>{};
      }};
}

Operation putInNext(const std::string& scene) {
  return {Operation::PutInNextCase{StreamBase::SceneID(scene)}};
}

Operation hold() { return {Operation::HoldCase{SceneCore::SceneTransition::cut()}}; }

}  // namespace

std::vector<std::string> ServiceRunner::carryOn() {
  if (!run_.get() && checkingPictureSize) {
    if (const std::optional<int> seconds = checkingPictureSize()) {
      return {Refusal::checking(*seconds).sentence};
    }
  }
  const std::optional<Recovery::Offer> offer = recovery_->offer();
  if (!offer || !offer->ready || run_.get()) return recovery_->carryOn(doingNothing());

  const SupportKit::CrashJournal::Entry entry = offer->entry;
  const bool held = entry.held.value_or(false);
  isPrivateRun_ = false;
  // Before any stream starts, so that a restarted stream keeps to them.
  ceilings_ = ceilingsOf(entry.ceilings);

  // Whether the record step opened the run, so that the streams start on it.
  bool opened = false;
  Recovery::Resume resume;
  resume.record = [this, &entry, &opened](
                      const std::string& name, std::int64_t part,
                      const std::optional<Platform::Url>&) -> Platform::Expected<void> {
    // The recorder records into its own folder; the journal's is only where the parts were.
    if (part > std::numeric_limits<int>::max()) {
      return refused(
          Refusal{"The recording cannot start again as part " + std::to_string(part) + "."});
    }
    if (auto refusal = open(entry.run, name, static_cast<int>(part), {})) return refused(*refusal);
    opened = true;
    return {};
  };
  resume.stream = [this, &entry, &opened](const std::vector<RecoveryDestination>& remembered)
      -> Platform::Expected<std::vector<std::string>> {
    std::vector<OutputKit::StreamService> kept;
    std::vector<std::string> ids;
    for (const OutputKit::StreamService& destination : destinations) {
      const bool isRemembered =
          std::any_of(remembered.begin(), remembered.end(),
                      [&](const RecoveryDestination& one) { return one.id == destination.id; });
      if (!isRemembered) continue;
      kept.push_back(destination);
      ids.push_back(destination.id);
    }
    if (kept.empty()) return ids;
    const std::optional<Refusal> refusal =
        opened ? startStream(kept)
               : open(entry.run, entry.name.value_or(entry.run), std::nullopt, kept);
    if (refusal) return refused(*refusal);
    return ids;
  };
  // Refused operations (a scene no longer in the setup, a music break in the way) are left as
  // they are: the operator sees what Live and Next show.
  resume.retake = [this, held](const std::string& scene) {
    (void)controller_->send(putInNext(scene), std::nullopt);
    (void)controller_->send({Operation::CutCase{}}, std::nullopt);
    if (held) (void)controller_->send(hold(), std::nullopt);
  };

  std::vector<std::string> sentences = recovery_->carryOn(resume);
  // With a scene the retake has held already; a second hold would let go of the Holding slide.
  if (held && !entry.scene && !controller_->state().live.side.holding) {
    (void)controller_->send(hold(), std::nullopt);
  }
  if (entry.next) (void)controller_->send(putInNext(*entry.next), std::nullopt);
  return sentences;
}

std::optional<std::string> ServiceRunner::canvasLock() const {
  if (run_.get()) return std::string(SceneCore::sentence(SceneCore::Refusal::canvasBusy));
  if (recovery_->offer()) {
    return "Carry on the service or start fresh first, then change the picture size.";
  }
  return std::nullopt;
}

}  // namespace StreamEngine
