#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/Date.h"

namespace Pellora {

// A sermon sent to the clip service: the service's row of it, or this computer's record of an
// upload it finished.
struct SentSermon {
  enum class Status { processing, ready, failed };

  std::string fingerprint;  // of the recording the sermon was cut from
  std::string sermonVideoID;
  std::string sermonID;
  Platform::Date sentAt;
  std::optional<double> start;  // the sent stretch in the recording, seconds; absent when unknown
  std::optional<double> end;
  Status status = Status::processing;

  const std::string& id() const { return sermonVideoID; }

  // Whether this sermon already covers the stretch [lower, upper] of its recording: always when
  // its own stretch is unknown or empty, otherwise when more than half of the shorter of the two
  // stretches lies in both.
  bool covers(double lower, double upper) const;

  static std::string_view text(Status status);
  // The status of exactly one of the three texts.
  static std::optional<Status> statusOf(std::string_view text);

  bool operator==(const SentSermon&) const = default;
};

}  // namespace Pellora
