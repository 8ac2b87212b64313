#pragma once

#include <string>
#include <variant>

#include <tl/expected.hpp>

#include "BrevaneWeb/Problem.h"
#include "Platform/Base/Failure.h"

namespace BrevaneWeb {

// The request was cancelled: nobody waits for its answer any more, so there is nothing to show.
struct Cancelled {
  bool operator==(const Cancelled&) const = default;
};

// Why a call to a web service gave no result: a problem for the user, a cancellation, or a
// failure of the computer's own files (writing what arrived).
using WebFailure = std::variant<Problem, Cancelled, Platform::Failure>;

template <class T>
using WebResult = tl::expected<T, WebFailure>;

inline tl::unexpected<WebFailure> failedWith(WebFailure failure) {
  return tl::unexpected<WebFailure>(std::move(failure));
}

// The problem the failure holds, or null when it is a cancellation or a file failure.
inline const Problem* problemIn(const WebFailure& failure) {
  return std::get_if<Problem>(&failure);
}

inline bool isCancellation(const WebFailure& failure) {
  return std::holds_alternative<Cancelled>(failure);
}

// What a person reads for the failure: the problem's message, or the file failure's sentence.
std::string describe(const WebFailure& failure);

}  // namespace BrevaneWeb
