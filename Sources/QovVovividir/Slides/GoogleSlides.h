#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <tl/expected.hpp>

#include "Platform/Base/Failure.h"
#include "Platform/Http/HttpFailure.h"

namespace QovVovividir {

// A Google Slides presentation pasted as its share link, stored as the PDF the service exports.
// The presentation must be shared so that anyone with the link may view it. Plain blocking
// work: run it off the main queue. Downloads share nothing, so any number may run at once.
struct GoogleSlides {
  // The one host of the service, in the link and in the export's address.
  static constexpr std::string_view documentHost = "docs.google.com";
  // How long the export may go without a byte moving before the service counts as unreachable.
  static constexpr double idleSeconds = 60;

  // What ended a download with a sentence of its own, the whole of what the operator reads.
  struct Failure {
    std::string message;
    bool operator==(const Failure&) const = default;
  };
  // A download that did not store the slides: one of its own failures, or the file system's
  // own failure, unchanged.
  using Problem = std::variant<Failure, Platform::Failure>;
  using Outcome = tl::expected<void, Problem>;

  // Gets an address: a plain GET whose body is at most `largestBody` bytes.
  using Fetch = std::function<Platform::HttpResult(const std::string& address,
                                                   std::size_t largestBody)>;

  // The fetch of every download unless told otherwise: a web session of its own for each call,
  // kept for nothing afterwards, that stays on https through every redirect and checks the
  // server against the system's authorities, or only those in `authorities` (a PEM file).
  static Fetch freshSessionFetch(std::optional<std::filesystem::path> authorities = std::nullopt,
                                 double idleSeconds = GoogleSlides::idleSeconds);

  Fetch fetch = freshSessionFetch();
  // Where the export is asked for: the document host over https. Tests name a server of their
  // own here; the link is still checked against the document host.
  std::string exportOrigin = "https://" + std::string(documentHost);
  // The most of an answer that is read; a longer one is no deck.
  std::size_t largestBody;

  GoogleSlides();

  // The presentation's id in a share link, or none for text that is not one.
  static std::optional<std::string> id(std::string_view text);

  // Stores the presentation of the pasted link as a PDF at `target`, making its folder. An
  // earlier file there stays as it was unless the new one is whole.
  Outcome download(std::string_view text, const std::filesystem::path& target) const;

  static constexpr std::string_view notALink =
      "That is not a Google Slides link. Copy it from Google Slides with Share, Copy link.";
  static constexpr std::string_view unreachable =
      "No internet, or Google could not be reached. A copy already on this computer still works.";
  static constexpr std::string_view notSent =
      "Google did not send the slides. In Google Slides, set sharing to \"Anyone with the link\", "
      "or download it as a PDF and add that file.";
};

}  // namespace QovVovividir
