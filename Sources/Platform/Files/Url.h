#pragma once

#include <compare>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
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

  // The file URL of an absolute path: "file://" and the path with every byte percent-encoded
  // except the letters, digits, "-._~", "!$&'()*+,;=", ":", "@" and "/" (RFC 3986), so that
  // "/home/anna/Sunday Services" gives "file:///home/anna/Sunday%20Services" and a name with
  // accents, "%", "#" or "?" stays one path.
  static Url fromFilePath(const std::filesystem::path& path);

  // The path of a file URL ("file:///…" or "file://localhost/…"), its percent-escapes decoded;
  // a query or fragment is not part of it. Nothing for any other URL, for a malformed escape
  // and for an escaped NUL byte, which no path can hold.
  std::optional<std::filesystem::path> filePath() const;

  // The parts below read the text as RFC 3986 lays a URL out (scheme ":" "//" authority path
  // "?" query "#" fragment) and take any text, a malformed one included.

  // The host as written (percent-encoded), without user information or port; none when the
  // address has no authority or an empty host.
  std::optional<std::string> host() const;
  // The last segment of the path, percent-decoded, a trailing "/" ignored: "Welcome Slide.png"
  // for "file:///home/anna/Welcome%20Slide.png", "/" for the root, "" without a path.
  std::string lastPathComponent() const;
  // The address of what holds the last segment, without query or fragment: "file:///home/anna/"
  // for "file:///home/anna/Welcome.png". The root stays the root; a path of one segment without
  // any "/" leaves the scheme and authority alone.
  Url deletingLastPathComponent() const;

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
