#pragma once

#include <string>

namespace OutputKit {

// The ids of the destinations whose stream link has been started and has not yet come to rest,
// one set for the whole process: the connection probe answers such a destination as live
// instead of testing it. Safe from any thread; the set sits behind a small lock that is held
// for no allocation and no call out.
class LiveDestinations {
 public:
  LiveDestinations() = delete;

  static void insert(const std::string& id);
  static void remove(const std::string& id);
  static bool contains(const std::string& id);
};

}  // namespace OutputKit
