#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InputKit/Adapters/NDI/NDIReceiving.h"

namespace InputKit {

// The program's handle on the NDI runtime library, which the bridge loads at run time from the
// app's private library folder: whether it is there, the NDI sources on the network, receivers
// for the inputs, and the one setting every NDI input shares, how long a black picture may stay
// before it is hidden. A cheap value; any thread.
class NDIRuntime {
 public:
  // What an input tells when the library is missing or unusable.
  static constexpr std::string_view missing =
      "This copy of Tessary is missing its NDI part. Download Tessary again and reinstall it.";
  // For the studio's screens about NDI.
  static constexpr std::string_view trademark = "NDI® is a registered trademark of Vizrt NDI AB.";
  static constexpr std::string_view website = "https://ndi.video/";
  static constexpr std::string_view installer =
      "https://downloads.ndi.tv/SDK/NDI_SDK_Linux/Install_NDI_SDK_v6_Linux.tar.gz";

  // The most sources one listing gives.
  static constexpr int mostSources = 64;
  static constexpr double standardBlackDelay = 0.3;

  // Seconds a black picture may stay before it is hidden; none: never hidden. Starts at
  // `standardBlackDelay`; the studio sets it from its saved preference.
  static std::optional<double> blackDelay();
  static void setBlackDelay(std::optional<double> seconds);

  // The app's private library folder (`Platform::privateLibraryFolder`).
  static std::optional<std::string> privateLibraryFolder();

  // Tells the bridge the folder, loads, and logs the outcome ("NDI runtime: " and the path or
  // "not found") when it differs from the last one logged; the path loaded from, or none.
  static std::optional<std::string> load(const std::optional<std::string>& frameworks);

  // A runtime loading from that folder (the open and available calls keep it even when
  // `frameworks` is changed later).
  explicit NDIRuntime(std::optional<std::string> frameworks = privateLibraryFolder());

  // The names of the sources found, at most `mostSources`, after waiting up to the seconds for
  // more (clamped to 0 … 2³¹ − 1 ms; not a number counts as 0); empty when the library is
  // unavailable.
  std::vector<std::string> sources(double waiting) const;

  std::optional<std::string> frameworks;
  // A receiver of the named source; none when the library is unavailable or refuses.
  std::function<std::shared_ptr<NDIReceiving>(const std::string& source)> open;
  // Whether the library can be loaded.
  std::function<bool()> available;
};

}  // namespace InputKit
