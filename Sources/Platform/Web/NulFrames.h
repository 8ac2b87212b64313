#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace Platform {

// Cuts the byte stream of a DevTools pipe into its messages, each ended by one NUL byte. A
// message may arrive in any number of pieces. Bounded: a message longer than `limit` bytes
// breaks the stream for good, since nothing after it can be trusted to start a message.
class NulFrames {
 public:
  static constexpr std::size_t defaultLimit = 64u << 20;

  explicit NulFrames(std::size_t limit = defaultLimit) : limit_(limit) {}

  // Hands every message completed by these bytes to `each`, in order. False once a message
  // went over the limit (from then on nothing more is handed over).
  bool feed(std::string_view bytes, const std::function<void(std::string&&)>& each);

  bool broken() const { return broken_; }

 private:
  std::size_t limit_;
  std::string pending_;
  bool broken_ = false;
};

}  // namespace Platform
