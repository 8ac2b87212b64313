#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "Platform/Web/DevToolsMessage.h"

namespace Platform {

// One picture of a page's screencast ("Page.screencastFrame"): its JPEG as the base64 text the
// browser sent, and the number the browser wants acknowledged before it sends the next.
struct ScreencastFrame {
  std::string data;
  std::int64_t ack = 0;

  // The frame an event carries; none for any other event, or one whose data is no text or
  // whose number is missing.
  static std::optional<ScreencastFrame> of(DevToolsMessage& event);
};

}  // namespace Platform
