#pragma once

#include <stdexcept>
#include <string>

namespace StreamBase {

// A value that JSON cannot hold, such as a number that is not finite. Writing fails instead of
// silently putting null in its place.
class EncodingError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

}  // namespace StreamBase
