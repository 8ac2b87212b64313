#pragma once

#include <optional>
#include <string>
#include <utility>

#include "OutputKit/Service/ProbeResult.h"

namespace OutputKit {

// What a connection test found: one of the results and, when no server could be reached
// because a server's certificate was not accepted, why, so that the refusal is told as what it
// is and not as a server that could not be found.
struct ProbeAnswer {
  ProbeAnswer(ProbeResult given) : result(given) {}  // NOLINT: a result alone is an answer
  ProbeAnswer(ProbeResult given, std::optional<std::string> refusal)
      : result(given), certificateRefused(std::move(refusal)) {}

  ProbeResult result;
  // The connection's sentence of a refused certificate ("The server's certificate was not
  // accepted: …"); only with `unreachable`.
  std::optional<std::string> certificateRefused;

  // The result's sentence, or for a refused certificate the refusal with its reason.
  std::string sentence(const std::string& name) const;

  bool operator==(const ProbeAnswer&) const = default;
};

}  // namespace OutputKit
