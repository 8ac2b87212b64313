/*
 * Turns a matching DevTools event into a frame, checking both fields before taking anything.
 */
#include "Platform/Web/ScreencastFrame.h"

namespace Platform {

std::optional<ScreencastFrame> ScreencastFrame::of(DevToolsMessage& event) {
  if (!event.isEvent() || event.method != "Page.screencastFrame") return std::nullopt;
  const auto data = event.body.find("data");
  const auto ack = event.body.find("sessionId");
  if (data == event.body.end() || !data->is_string()) return std::nullopt;
  if (ack == event.body.end() || !ack->is_number_integer()) return std::nullopt;
  ScreencastFrame frame;
  frame.ack = ack->get<std::int64_t>();
  // Moves the text out of the event instead of copying it, so the event's own data is spent
  // afterwards.
  frame.data = std::move(data->get_ref<std::string&>());
  return frame;
}

}  // namespace Platform
