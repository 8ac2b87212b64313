#pragma once

#include <compare>
#include <cstddef>
#include <functional>
#include <string>
#include <utility>

namespace Platform {

// A URL held as its absolute text, such as "file:///home/anna/Pictures/Welcome.png" (file URLs
// with their path percent-encoded). Two URLs are equal exactly when their texts are; JSON
// writes a URL as this text.
struct Url {
  std::string absoluteString;

  Url() = default;
  explicit Url(std::string absoluteString_) : absoluteString(std::move(absoluteString_)) {}

  friend bool operator==(const Url&, const Url&) = default;
  friend std::strong_ordering operator<=>(const Url&, const Url&) = default;
};

}  // namespace Platform

template <>
struct std::hash<Platform::Url> {
  std::size_t operator()(const Platform::Url& url) const noexcept {
    return std::hash<std::string>{}(url.absoluteString);
  }
};
