#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace Pellora {

// The stretch of a recording to send: where the sermon starts and ends, kept inside the
// recording and at least ten seconds long (a shorter recording can only be sent whole). The
// setters clamp and never refuse; `problem` says why a range cannot be sent.
class TrimRange {
 public:
  static constexpr double minimumSeconds = 10;
  // The longest range the clip service takes; also the cap on the reported length of a cut.
  static constexpr double maximumSeconds = 14400;
  // The largest cut that may be uploaded: 10 GiB, not 10^10 bytes.
  static constexpr std::uint64_t maximumBytes = 10ull << 30;

  // A negative or non-numeric length counts as 0. The range starts whole.
  explicit TrimRange(double duration);

  double duration() const { return duration_; }
  double start() const { return start_; }
  double end() const { return end_; }
  double length() const { return end_ - start_; }

  // Never later than the end allows for the shortest range; never before 0.
  void setStart(double seconds);
  // Never past the recording's end; never closer to the start than the shortest range.
  void setEnd(double seconds);

  // The sentence that says why the range cannot be sent, none when it can.
  std::optional<std::string> problem() const;

  // A time as the operator reads it: "m:ss" below an hour, "h:mm:ss" from an hour, rounded to
  // the nearest second with halves away from zero. Negative and non-numeric times read 0:00; a
  // time of 10^12 seconds or more reads as just under that, so the text stays short.
  static std::string clock(double seconds);

  bool operator==(const TrimRange&) const = default;

 private:
  double duration_;
  double start_ = 0;
  double end_;
};

}  // namespace Pellora
