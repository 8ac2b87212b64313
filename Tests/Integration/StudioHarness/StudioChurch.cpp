/*
 * Builds the fixed church that the studio harness runs on and writes it to disk. The same
 * functions give the folders, scenes and destination to the saving test, to the harness that opens
 * the church and to the final comparison, so a change here reaches all three. `save` must run
 * before a rig is opened over the folder.
 */
#include "Integration/StudioHarness/StudioChurch.h"

#include "Integration/Pipeline/HarnessChurch.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/Week/ChurchWeek.h"
#include "Studio/Session/Destinations.h"

namespace StudioHarness {

using ServiceHarness::HarnessChurch;

Studio::Folders StudioChurch::folders(const std::filesystem::path& root) {
  return {root, root / "Recordings"};
}

std::filesystem::path StudioChurch::defaultsFile(const std::filesystem::path& root) {
  return root / "defaults.json";
}

Studio::SavedInputs::List StudioChurch::inputs() {
  return {Studio::SavedInput::of(HarnessChurch::cameraConfig(), "Camera", HarnessChurch::camera),
          Studio::SavedInput::of(HarnessChurch::toneConfig(), "Desk", HarnessChurch::tone)};
}

SceneCore::SceneSetup StudioChurch::show() {
  SceneCore::SceneSetup setup = HarnessChurch::show();
  // Replaces the shared show's holding layers with words alone, so the program shows no camera
  // marker while held.
  setup.holdingSlide.layers = {SceneCore::Layer(
      StreamBase::LayerID("holding-words"),
      SceneCore::LayerContent::words({"We will be back in a moment", 1, 1, 1, 96}), std::nullopt,
      SceneCore::Box::full, StreamBase::Fit::fit, std::nullopt, true, false, false)};
  return setup;
}

// The address carries no stream key; the harness keeps the key in its secret store under the same
// `destinationID`.
Studio::SavedDestination StudioChurch::destination(std::uint16_t port) {
  return Studio::SavedDestination(
      destinationID, Studio::SavedDestination::Kind::custom, destinationName,
      Platform::Url("rtmp://127.0.0.1:" + std::to_string(port) + "/live"));
}

std::optional<std::string> StudioChurch::save(const std::filesystem::path& root,
                                              std::uint16_t port) {
  // A copy of the week's kinds, extended because the inputs go into the same store.
  std::vector<SetupStore::SetupKind> kinds = StreamEngine::ChurchWeek::kinds;
  kinds.push_back(Studio::SavedInputs::kind);
  SetupStore::SetupStore store(folders(root).setups(), account, church, kinds,
                               [] { return false; }, nullptr, "UTC");
  Platform::ManualMainQueue main;
  StreamEngine::ChurchWeek week(store, 1, main);
  week.save(show());
  week.flush();
  // Only the first problem is returned, before inputs or destination are saved.
  if (!week.problems().empty()) return week.problems().front();
  if (!Studio::SavedInputs::save(inputs(), store)) return "the inputs were not saved";
  SetupStore::Defaults defaults(defaultsFile(root));
  if (!Studio::Destinations::save({destination(port)}, defaults)) {
    return "the destination was not saved";
  }
  return std::nullopt;
}

}  // namespace StudioHarness
