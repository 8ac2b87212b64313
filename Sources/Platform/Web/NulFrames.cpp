/*
 * Gathers bytes in pending_ until a NUL ends the message, so chunks must be fed in stream order.
 */
#include "Platform/Web/NulFrames.h"

namespace Platform {

bool NulFrames::feed(std::string_view bytes, const std::function<void(std::string&&)>& each) {
  while (!broken_ && !bytes.empty()) {
    const std::size_t end = bytes.find('\0');
    const std::string_view piece = bytes.substr(0, end);
    if (pending_.size() + piece.size() > limit_) {
      broken_ = true;
      pending_ = std::string();
      break;
    }
    pending_.append(piece);
    if (end == std::string_view::npos) break;
    std::string message;
    // The swap leaves pending_ empty before the callback runs, ready for the next message.
    message.swap(pending_);
    each(std::move(message));
    bytes.remove_prefix(end + 1);
  }
  return !broken_;
}

}  // namespace Platform
