#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Files/Url.h"

namespace InputKit {

// What a web page tells the operator, and how the browser's load errors are read. No state.
struct PageSentences {
  // How a failed load counts.
  enum class LoadError { cancelled, unreachable, other };

  static constexpr const char* stopped = "The page stopped. It is being opened again.";
  static constexpr const char* notStarted =
      "The page cannot be shown: the web browser did not start. It is tried again by itself.";

  // The browser's error text ("net::ERR_…"): a load given up for another (ERR_ABORTED) is
  // cancelled; the network's and the name lookup's failures, and our own time-out, are
  // unreachable; anything else is other.
  static LoadError classify(std::string_view errorText);

  // Only web addresses are loaded; any other scheme (a file: page would put the computer's files
  // on air) is not.
  static bool loadable(const Platform::Url& address);

  // The host of the address as written, or "The page".
  static std::string name(const std::optional<Platform::Url>& address);

  static std::string unreachable(const std::string& name, double retry);
  static std::string unopenable(const std::string& name);
  // The host of the answer's address, or "The site".
  static std::string errorAnswer(const Platform::Url& address, int status);
  // The host of the pop-up's address, or "another page".
  static std::string popUp(const Platform::Url& address);
  // What is "camera", "microphone" or "camera and microphone".
  static std::string asked(const std::string& host, const std::string& what);
  static std::string signIn(const std::string& name);
};

}  // namespace InputKit
