#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "BrevaneWeb/WebAccount.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Files/Url.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"
#include "Studio/After/SermonSender.h"
#include "Studio/Library/CountdownShelf.h"
#include "Studio/Library/LibraryBoard.h"
#include "Studio/Session/Folders.h"
#include "Studio/Session/Rig.h"

namespace QovVovividir {

// The models the screens use beside one church's open studio: the recorded services, the
// content library, the countdown designs, the app's one sermon sender and the sermon-sending
// flow over them, and the maker's web address. Made for each opened studio and dropped with it.
// Main queue only.
class WorkspaceModels {
 public:
  // What the models of one church are made from.
  struct Parts {
    Studio::Folders folders;
    std::string churchID;
    std::shared_ptr<BrevaneWeb::WebAccount> account;
    std::shared_ptr<Studio::SermonSender> sender;
    Platform::Url webURL;
    // The church's content library and pictures live in a folder of the church's id in here.
    std::filesystem::path library;
    // The app's countdown faces; none draws countdowns without them.
    std::optional<std::filesystem::path> countdownFonts;
  };

  // Builds the models over the open studio and starts the countdown designs' first load; the
  // countdowns on air follow every load. The models hold the studio weakly: a board or shelf
  // whose work outlives the studio finds it gone and does without it.
  WorkspaceModels(Platform::MainQueue& main, const std::shared_ptr<Studio::Rig>& rig, Parts parts);
  WorkspaceModels(const WorkspaceModels&) = delete;

  // The recording files the studio's recorder writes now, which the after board leaves out of
  // its scan while they grow: none while nothing records or once the studio is gone.
  static Studio::AfterBoard::InProgress recordingNow(std::weak_ptr<Studio::Rig> rig);
  // The service log of the studio's open run, which the after board does not take for one cut
  // short while it is written: none while no run is open or once the studio is gone.
  static Studio::AfterBoard::LogInProgress loggingNow(std::weak_ptr<Studio::Rig> rig);

  WorkspaceModels& operator=(const WorkspaceModels&) = delete;

  const std::shared_ptr<Studio::AfterBoard> after;
  const std::shared_ptr<Studio::LibraryBoard> library;
  const std::shared_ptr<Studio::CountdownShelf> countdowns;
  const std::shared_ptr<Studio::SermonSender> sender;
  const std::shared_ptr<Studio::ClipsFlow> clips;
  const Platform::Url webURL;
};

}  // namespace QovVovividir
