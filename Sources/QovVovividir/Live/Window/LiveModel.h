#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Observe/Observable.h"
#include "QovVovividir/Prepare/Page/PreparePage.h"
#include "Studio/Layers/LayerItem.h"

namespace QovVovividir {

// What the main window shows: its screen, the Prepare screen's page, which of the live
// window's sheets is open, whether the window is narrow, and which layer waits for its removal
// to be confirmed. It holds no service logic and saves nothing. One is made for each opened
// studio, so a church always starts on the Live screen with no sheet open. Each field is
// observed on its own; writing an equal value tells no one. Main queue only.
class LiveModel {
 public:
  enum class Screen { prepare, live, after };

  LiveModel() = default;
  LiveModel(const LiveModel&) = delete;
  LiveModel& operator=(const LiveModel&) = delete;

  // The screen's name as the menus and the toolbar show it: "Prepare", "Live", "After".
  static std::string_view title(Screen screen);
  // Exactly one of the three names (case matters), else none.
  static std::optional<Screen> screenNamed(std::string_view title);

  // Elapsed seconds as "hh:mm:ss", the fraction dropped, hours unbounded. Below zero, no number
  // or endless reads "00:00:00"; past the 64-bit range, the largest count.
  static std::string clock(double seconds);

  Platform::Observable<bool> goLive{false};
  Platform::Observable<bool> end{false};
  Platform::Observable<bool> nextService{false};
  Platform::Observable<bool> addLayer{false};
  Platform::Observable<bool> setPIN{false};
  Platform::Observable<bool> enterPIN{false};
  Platform::Observable<bool> reordering{false};
  Platform::Observable<std::optional<Studio::LayerItem>> removing{std::nullopt};
  Platform::Observable<bool> compact{false};
  Platform::Observable<Screen> screen{Screen::live};
  Platform::Observable<PreparePage> preparePage{PreparePage::thisSunday};
};

}  // namespace QovVovividir
