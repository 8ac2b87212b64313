/*
 * Turns the log's notes into stretches of time with a sermon on Live and picks the longest that
 * falls inside a recording part. The path overload fetches the lines for the other one, which
 * feeds each readable line to a Stretches in order and then takes the joined stretches from
 * finished(). Stretches carries state from line to line, so the lines have to come oldest first.
 */
#include "Studio/After/SermonRange.h"

#include <algorithm>
#include <cmath>

#include "Studio/After/LogLine.h"
#include "Studio/After/ServiceHealth.h"

namespace Studio {

namespace {

struct Stretch {
  Platform::Date from;
  Platform::Date to;
};

class Stretches {
 public:
  void line(const LogLine& line) {
    if (!line.time) return;
    lastSeen_ = line.time;
    const std::string* kind = line.text("kind");
    if (kind == nullptr || *kind != "note") return;
    const nlohmann::json* value = LogLine::member(line.object, "value");
    const nlohmann::json* onLive = value != nullptr ? LogLine::member(*value, "onLive") : nullptr;
    if (onLive == nullptr || !onLive->is_string()) return;
    if (onLive->get_ref<const std::string&>() == "Sermon") {
      // A repeated Sermon note keeps the first start. A note without a string onLive has already
      // returned, so it does not end the stretch.
      if (!open_) open_ = line.time;
    } else {
      close(*line.time);
    }
  }

  // A sermon still on Live when the log ends lasts until its last readable line.
  std::vector<Stretch> finished() {
    if (lastSeen_) close(*lastSeen_);
    return std::move(stretches_);
  }

 private:
  void close(Platform::Date at) {
    if (!open_) return;
    const Platform::Date start = *open_;
    open_.reset();
    // Stretches of 60–100 s and 200–400 s lie 100 s apart and become 60–400; a gap of 121 s would
    // start a new stretch.
    if (!stretches_.empty() &&
        start.seconds(stretches_.back().to) <= SermonRange::joinedGapSeconds) {
      stretches_.back().to = at;
    } else {
      stretches_.push_back({start, at});
    }
  }

  std::optional<Platform::Date> open_;
  std::optional<Platform::Date> lastSeen_;
  std::vector<Stretch> stretches_;
};

}  // namespace

std::optional<SermonRange::Range> SermonRange::suggest(
    const std::optional<std::filesystem::path>& log, Platform::Date partStart, double duration) {
  return suggest(ServiceHealth::lines(log), partStart, duration);
}

std::optional<SermonRange::Range> SermonRange::suggest(const std::vector<std::string>& lines,
                                                       Platform::Date partStart,
                                                       double duration) {
  // No part this short (or of no real length) can hold a range long enough to offer.
  if (!std::isfinite(duration) || duration < shortestSeconds ||
      !std::isfinite(partStart.secondsSinceReferenceDate)) {
    return std::nullopt;
  }
  Stretches stretches;
  for (const std::string& text : lines) {
    if (const std::optional<LogLine> line = LogLine::read(text)) stretches.line(*line);
  }
  std::optional<Range> best;
  for (const Stretch& stretch : stretches.finished()) {
    // For a part 250 s long, a stretch from 60 s before its start to 300 s after it is clamped to
    // 0–250.
    const double lower = std::min(std::max(stretch.from.seconds(partStart), 0.0), duration);
    const double upper = std::min(std::max(stretch.to.seconds(partStart), lower), duration);
    if (upper - lower < shortestSeconds) continue;
    // Of two equally long stretches the earlier stays.
    if (!best || upper - lower > best->upper - best->lower) best = Range{lower, upper};
  }
  return best;
}

}  // namespace Studio
