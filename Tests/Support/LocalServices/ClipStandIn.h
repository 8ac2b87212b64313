#pragma once

#include <filesystem>
#include <mutex>
#include <string>

#include "LocalServices/Exchange.h"
#include "LocalServices/ReceivedSermons.h"
#include "Pellora/ClipService.h"
#include "Support/Web/CuttingRelay.h"

namespace LocalServices {

// The clip service of the web API ("/web/api/mobile/v1/sermon-videos/"): the local church may
// send; reservations, signed part uploads, completion and abort are the tests' own clip service,
// its storage reached through a relay that spoils nothing; each sermon completed is kept whole
// by `ReceivedSermons`, which the look-up of sent sermons answers from.
class ClipStandIn {
 public:
  // Parts of 8 MiB: a sermon of an hour goes in a few hundred requests.
  static constexpr std::int64_t partSize = 8 * 1024 * 1024;
  // The longest request body kept in memory once answered: every call's, but no part's.
  static constexpr std::size_t keptBodyBytes = 64 * 1024;

  ClipStandIn(TestSupport::LocalWebServer& server, const std::filesystem::path& folder,
              OutputLines& output);

  std::filesystem::path sentFolder() const { return received_.sentFolder(); }

 private:
  // Keeps the sermon the request completed, the first time it is completed.
  void completed(const Request& request);

  TestSupport::LocalWebServer& server_;
  TestSupport::CuttingRelay relay_;
  Pellora::ClipService clip_;
  ReceivedSermons received_;
  std::mutex mutex_;
};

}  // namespace LocalServices
