#pragma once

#include <string>
#include <system_error>
#include <utility>

#include <tl/expected.hpp>

namespace Platform {

// An expected failure of work on the outside world (a file, a device, a socket, a web service):
// a code a caller can test and the sentence a person reads. Such failures are returned as
// values, never thrown across a module's boundary.
struct Failure {
  std::error_code code;
  std::string sentence;

  bool operator==(const Failure&) const = default;
};

// The result of work that can fail in an expected way: a value, or the failure.
template <class T>
using Expected = tl::expected<T, Failure>;

// The failed side of an `Expected`, for `return failed(code, "…");`.
inline tl::unexpected<Failure> failed(std::error_code code, std::string sentence) {
  return tl::unexpected<Failure>(Failure{code, std::move(sentence)});
}

inline tl::unexpected<Failure> failed(Failure failure) {
  return tl::unexpected<Failure>(std::move(failure));
}

// A failure whose code is the system's error number (an `errno` value), which compares equal
// to the matching `std::errc`.
inline tl::unexpected<Failure> failedWithSystemError(int number, std::string sentence) {
  return failed(std::error_code(number, std::generic_category()), std::move(sentence));
}

}  // namespace Platform
