// What a browser's DevTools pipe carries, as any bytes: cut at NUL bytes (with a small limit, so
// that the limit is reached too) and each piece read as a message, and any screencast frame
// taken from it. Nothing may crash or read out of bounds; a message read must be an answer or
// an event.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Platform/Web/DevToolsMessage.h"
#include "Platform/Web/NulFrames.h"
#include "Platform/Web/ScreencastFrame.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  Platform::NulFrames frames(4096);
  frames.feed(std::string_view(reinterpret_cast<const char*>(data), size), [](std::string&& text) {
    auto message = Platform::DevToolsMessage::parse(text);
    if (!message) return;
    if (message->isEvent() == message->method.empty()) std::abort();
    if (!message->body.is_object()) std::abort();
    (void)Platform::ScreencastFrame::of(*message);
  });
  return 0;
}
