#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Base/Failure.h"
#include "Platform/Web/DevToolsPeer.h"

namespace InputKit {

// What one page's browser is started with.
struct PageLaunch {
  int width = 1280;  // the page's size in points
  int height = 720;
  std::string name;  // names the page's own sound sink, such as "page_B2_1"
};

// Starts a browser for one page and connects to it; blocking work (a process, a sound sink):
// never on the main queue.
using PageBrowsers = std::function<Platform::Expected<std::shared_ptr<Platform::DevToolsPeer>>(
    const PageLaunch& launch, Platform::DevToolsPeer::Handlers handlers)>;

// Debian's Chromium, headless, one per page. Its sound plays into a null sink of the page's own
// on the sound server (empty for the session's own), so nothing a page plays reaches an output
// unless its sound is taken; when no such sink can be made the browser is started muted. The
// extra arguments are added to every browser's command line.
PageBrowsers chromiumPages(std::string soundServer, std::vector<std::string> extraArguments = {});

}  // namespace InputKit
