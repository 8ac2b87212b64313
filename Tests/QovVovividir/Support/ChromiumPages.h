#pragma once

#include <QApplication>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "InputKit/Adapters/Page/PageBrowsers.h"
#include "InputKit/Adapters/Page/WebPageInput.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputConfig.h"
#include "Platform/Dispatch/ManualMainQueue.h"

// The program's own web-page inputs in Debian's Chromium for the views' tests, and a studio
// queue turned in step with the host's clock, as the browser needs.
namespace ViewTests {

// What a scripted input maker makes for real: each web page in Chromium at 640 x 360, reaching
// no host but this machine and answering on `main`, the newest kept in `made`; nothing of any
// other kind.
inline std::function<std::shared_ptr<InputKit::Input>(const StreamBase::InputKey&,
                                                      const InputKit::InputConfig&)>
chromiumPageMaker(Platform::MainQueue& main, std::weak_ptr<InputKit::WebPageInput>& made) {
  return [&main, &made](const StreamBase::InputKey& key, const InputKit::InputConfig& config)
             -> std::shared_ptr<InputKit::Input> {
    const auto* shown = config.as<InputKit::WebPageConfig>();
    if (shown == nullptr) return nullptr;
    auto input = InputKit::WebPageInput::make(
        key, *shown, StreamBase::CanvasSize(640, 360),
        {nullptr, nullptr,
         InputKit::chromiumPages({}, {"--host-resolver-rules=MAP * ~NOTFOUND, EXCLUDE 127.0.0.1"}),
         &main});
    made = input;
    return input;
  };
}

// Turns the queue for up to that many seconds of the host's time, until the condition holds.
inline bool runFor(Platform::ManualMainQueue& main, double seconds,
                   const std::function<bool()>& until) {
  const auto start = std::chrono::steady_clock::now();
  auto last = start;
  while (std::chrono::steady_clock::now() - start < std::chrono::duration<double>(seconds)) {
    const auto now = std::chrono::steady_clock::now();
    main.advance(std::min(std::chrono::duration<double>(now - last).count(), 0.02));
    last = now;
    QApplication::processEvents();
    if (until()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  return until();
}

}  // namespace ViewTests
