#pragma once

#include <cstdlib>
#include <memory>

namespace Platform {

// An X server's reply (or error or event) as xcb hands it over: owned, freed with free().
struct FreeXcbReply {
  void operator()(void* reply) const { std::free(reply); }
};
template <typename Reply>
using XcbReply = std::unique_ptr<Reply, FreeXcbReply>;

}  // namespace Platform
