/*
 * Wires together the models that live beside an open studio. The constructor builds the boards,
 * the countdown shelf and the clips flow from one set of parts, then starts the countdown load.
 * Whatever reaches back to the studio later does so through a weak pointer locked at each call, so
 * these callbacks do not keep it alive.
 */
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"

#include <set>
#include <utility>

#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/RozuvaPictures.h"
#include "Platform/Http/CurlHttpSession.h"

namespace QovVovividir {

namespace {

using Weak = std::weak_ptr<Studio::Rig>;

// The church's pictures over a library client with a web session of its own.
BrevaneLibrary::RozuvaPictures pictures(const WorkspaceModels::Parts& parts) {
  return BrevaneLibrary::RozuvaPictures(
      parts.churchID,
      BrevaneLibrary::LibraryAPI(parts.account, std::make_shared<Platform::CurlHttpSession>()),
      parts.library);
}

}  // namespace

Studio::AfterBoard::InProgress WorkspaceModels::recordingNow(std::weak_ptr<Studio::Rig> rig) {
  return [weak = std::move(rig)] {
    const std::shared_ptr<Studio::Rig> studio = weak.lock();
    if (!studio || !studio->runner().recorder()) return std::set<std::filesystem::path>{};
    // A copy of the list, so that begin and end below belong to the same container.
    const auto parts = studio->runner().recorder()->status().parts;
    return std::set<std::filesystem::path>(parts.begin(), parts.end());
  };
}

Studio::AfterBoard::LogInProgress WorkspaceModels::loggingNow(std::weak_ptr<Studio::Rig> rig) {
  // The return type is spelled out because the two returns, nullopt and a path, would otherwise
  // deduce different types.
  return [weak = std::move(rig)]() -> std::optional<std::filesystem::path> {
    const std::shared_ptr<Studio::Rig> studio = weak.lock();
    if (!studio || !studio->runner().run()) return std::nullopt;
    return studio->runner().run()->log;
  };
}

WorkspaceModels::WorkspaceModels(Platform::MainQueue& main, const std::shared_ptr<Studio::Rig>& rig,
                                 Parts parts)
    : after(Studio::AfterBoard::make(
          main, Studio::AfterBoard::Setup::of(parts.folders, recordingNow(rig), loggingNow(rig)))),
      library(Studio::LibraryBoard::make(main, parts.churchID, parts.account, parts.library)),
      countdowns(Studio::CountdownShelf::make(main, pictures(parts), parts.countdownFonts)),
      sender(parts.sender),
      clips(Studio::ClipsFlow::make(main, sender, after)),
      webURL(std::move(parts.webURL)) {
  // Countdowns on air are drawn from the newest designs the choosers offer.
  countdowns->loaded = [weak = Weak(rig)](const auto& catalogue, const auto& fonts) {
    if (const std::shared_ptr<Studio::Rig> studio = weak.lock()) {
      studio->graphics()->use(catalogue, fonts);
    }
  };
  countdowns->load();
}

}  // namespace QovVovividir
