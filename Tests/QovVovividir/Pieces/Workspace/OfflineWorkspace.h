#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "Pellora/Account.h"
#include "Pellora/MemorySessionStore.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "Studio/Session/Rig.h"

namespace SundayPartsFixtures {

// What the church's models are made of over a maker that cannot be reached
// ("http://127.0.0.1:1/web/", also the web address), their library in `library` and pending
// sermons in `uploads`; none of their work is waited for.
inline QovVovividir::WorkspaceModels::Parts offlineParts(Platform::MainQueue& main,
                                                         const Studio::Folders& folders,
                                                         const std::filesystem::path& library,
                                                         const std::filesystem::path& uploads,
                                                         const std::string& churchID = "c1") {
  const auto web = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig({{"QOV_WEB_URL", "http://127.0.0.1:1/web/"}}, {}),
      std::make_shared<Pellora::MemorySessionStore>(),
      std::make_shared<Platform::CurlHttpSession>());
  const auto sender = Studio::SermonSender::make(
      main, {.account = web,
             .store = Pellora::PendingStore(uploads),
             .identity = [] { return std::optional<Pellora::Identity>(); }});
  return {folders, churchID,    web, sender, Platform::Url("http://127.0.0.1:1/web/"),
          library, std::nullopt};
}

// The church's models over `offlineParts`. The rig outlives them.
inline std::unique_ptr<QovVovividir::WorkspaceModels> offlineWorkspace(
    Platform::MainQueue& main, Studio::Rig& rig, const Studio::Folders& folders,
    const std::filesystem::path& library, const std::filesystem::path& uploads) {
  return std::make_unique<QovVovividir::WorkspaceModels>(
      main, std::shared_ptr<Studio::Rig>(&rig, [](Studio::Rig*) {}),
      offlineParts(main, folders, library, uploads));
}

}  // namespace SundayPartsFixtures
