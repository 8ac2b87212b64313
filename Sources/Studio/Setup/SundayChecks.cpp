// The check list's frame (the groups in order, the short list, the grouping by state) and the
// rows about where the service goes: destinations, the recording, and what cannot be seen.
#include "Studio/Setup/SundayChecks.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string>

#include "HealthWatch/Ready/ReadyCheck.h"
#include "OutputKit/Stream/OutputSize.h"
#include "Studio/Setup/SundayCheckWords.h"

namespace Studio::SundayChecks {

namespace Words = SundayCheckWords;
using HealthWatch::HealthState;
using Action = SundayCheck::Action;
using SundayCheckWords::operator+;

namespace {

// The first condition that applies decides the row: a missing key comes before a running test, and
// a running test before any earlier answer. So a destination being tested again shows as testing
// even when it still holds a probe. Each path leaves isShort true, which keeps the row in the
// short list.
SundayCheck destinationRow(const CheckFacts::Destination& destination) {
  const std::string& name = destination.name;
  SundayCheck row{.id = "destination " + destination.id, .isShort = true};
  if (!destination.hasKey) {
    row.state = HealthState::fix;
    row.title = name + Words::noKeyTitle;
    row.sentence = name + Words::noKeySentence;
    row.action = Action::addKey(destination.id);
    row.actionTitle = Words::addKey;
    return row;
  }
  if (destination.testing) {
    row.state = HealthState::look;
    row.title = std::string(Words::testingTitle) + name + Words::testingTitleEnd;
    row.sentence = Words::testingSentence;
    return row;
  }
  const HealthWatch::ReadyCheck check = HealthWatch::ReadyCheck::destination(name, destination.probe);
  row.state = check.state();
  row.sentence = check.sentence();
  // The optional probe tells a first test from a repeat, here for the button and below for the
  // title. Without an answer the button offers a first test, with one it offers another.
  row.actionTitle = destination.probe ? Words::testAgain : Words::testConnect;
  if (check.state() == HealthState::good) {
    row.title = name + Words::acceptedTitle;
    return row;
  }
  row.action = Action::testConnect(destination.id);
  if (check.state() == HealthState::fix) {
    row.title = name + Words::refusedTitle;
  } else {
    // Neither good nor fix: with an answer the row takes the live title, without one the untested
    // title.
    row.title = name + (destination.probe ? Words::liveTitle : Words::untestedTitle);
  }
  return row;
}

// "Room to record: about 3 hours at 4K". Hours stay in doubles: a room of any size is words.
std::string roomText(const CheckFacts& facts) {
  const double seconds = facts.roomSeconds.value_or(0);
  // An absent, infinite or NaN room counts as zero and ends as the under-an-hour words. Otherwise
  // the hours are rounded to the nearest whole, halves upward: 1799 seconds give 0, 1800 give 1,
  // and 9000 (2.5 hours) give 3.
  const double hours = std::isfinite(seconds) ? std::round(seconds / 3600) : 0;
  std::string text(Words::underAnHour);
  if (hours >= 1) {
    std::array<char, 400> digits{};  // the largest double has 309 digits
    const auto written = std::to_chars(digits.data(), digits.data() + digits.size(), hours,
                                       std::chars_format::fixed, 0);
    // to_chars writes no terminating null, so the text is cut at written.ptr. The singular word is
    // chosen by the rounded value, so 5000 seconds (1.39 hours) read as 1 hour.
    text = std::string(Words::aboutHours) + std::string(digits.data(), written.ptr) + " " +
           (hours == 1 ? Words::hour : Words::hours);
  }
  const std::optional<OutputKit::OutputSize> size = OutputKit::OutputSize::fromCanvas(facts.canvas);
  // The size is added for these two canvases alone. With any other size, or a canvas that matches
  // none, the text ends after the time.
  if (size && (*size == OutputKit::OutputSize::p1440 || *size == OutputKit::OutputSize::p2160)) {
    text = text + Words::atSize + size->name();
  }
  return text;
}

// The state is fixed at look because no fact is consulted: such a row can neither confirm anything
// nor report a fault. It carries no action; unknowable() adds one where there is a page to open.
SundayCheck unknowableRow(std::string id, std::string_view title, std::string_view sentence) {
  return SundayCheck{.id = std::move(id),
                     .state = HealthState::look,
                     .title = std::string(title),
                     .sentence = std::string(sentence)};
}

bool hasKind(const CheckFacts& facts, SavedDestination::Kind kind) {
  for (const CheckFacts::Destination& destination : facts.destinations) {
    if (destination.kind == kind) return true;
  }
  return false;
}

}  // namespace

std::vector<SundayCheck> rows(const CheckFacts& facts, bool onlyShort) {
  std::vector<SundayCheck> all;
  // The order of this array is the order of the list, so moving a name here moves its rows on
  // screen. Every entry must share the signature that takes the facts and returns a vector.
  for (auto* group : {destinations, recording, sounds, pictures, content, unknowable}) {
    // Each group returns its vector by value, and that temporary lives until the inner loop ends,
    // so its rows can be moved out instead of copied.
    for (SundayCheck& row : group(facts)) {
      if (!onlyShort || row.isShort) all.push_back(std::move(row));
    }
  }
  return all;
}

// The input is const, so rows are copied. Rows of state look, fix, look give one row under fix,
// two under look in their old order, and an empty good group.
std::vector<Group> grouped(const std::vector<SundayCheck>& rows) {
  std::vector<Group> groups{{HealthState::fix, {}}, {HealthState::look, {}}, {HealthState::good, {}}};
  for (const SundayCheck& row : rows) {
    for (Group& group : groups) {
      if (group.first == row.state) group.second.push_back(row);
    }
  }
  return groups;
}

std::string clock(std::int64_t hour, std::int64_t minute) {
  const std::string minutes = std::to_string(minute);
  return std::to_string(hour) + ":" + (minutes.size() < 2 ? "0" + minutes : minutes);
}

// A session that only records gets no rows here, which is different from one that should stream
// but has no destination: that one gets a single look row saying so.
std::vector<SundayCheck> destinations(const CheckFacts& facts) {
  if (facts.recordsOnly) return {};
  if (facts.destinations.empty()) {
    return {SundayCheck{.id = "destinations",
                        .state = HealthState::look,
                        .title = std::string(Words::nowhereTitle),
                        .sentence = std::string(Words::nowhereSentence),
                        .isShort = true}};
  }
  std::vector<SundayCheck> rows;
  rows.reserve(facts.destinations.size());
  for (const CheckFacts::Destination& destination : facts.destinations) {
    rows.push_back(destinationRow(destination));
  }
  return rows;
}

// The disk check sets the state and the sentence, and the title follows from its state. That a
// recording is running is told only while the state is good; a disk filling up keeps its warning
// during a recording.
std::vector<SundayCheck> recording(const CheckFacts& facts) {
  const HealthWatch::ReadyCheck disk = HealthWatch::ReadyCheck::disk(facts.roomSeconds);
  SundayCheck row{.id = "recording",
                  .state = disk.state(),
                  .sentence = disk.sentence(),
                  .isShort = true};
  switch (disk.state()) {
    case HealthState::good:
      row.title = facts.isRecording ? std::string(Words::recordingOn) : roomText(facts);
      break;
    case HealthState::look:
      row.title = Words::gettingFull;
      break;
    case HealthState::fix:
      row.title = Words::cannotStart;
      break;
  }
  std::vector<SundayCheck> rows{row};
  // The row about short parts is independent of the disk's state: it is look even when the
  // recording row is good or fix, and its sentence comes ready-made from the facts.
  if (facts.shortParts) {
    rows.push_back(SundayCheck{.id = "recording parts",
                               .state = HealthState::look,
                               .title = std::string(Words::shortPartsTitle),
                               .sentence = *facts.shortParts,
                               .isShort = true});
  }
  return rows;
}

// There is at most one row for each platform, however many destinations use it: two of kind
// youTube and one of kind facebook give two rows. Destinations of other kinds add none, so the
// list may be empty.
std::vector<SundayCheck> unknowable(const CheckFacts& facts) {
  if (facts.recordsOnly) {
    return {unknowableRow("other stream", Words::otherStreamTitle, Words::otherStreamSentence)};
  }
  std::vector<SundayCheck> rows;
  if (hasKind(facts, SavedDestination::Kind::youTube)) {
    SundayCheck row = unknowableRow("youtube", Words::youTubeTitle, Words::youTubeSentence);
    row.action = Action::open(Platform::Url(std::string(Words::youTubeStudio)));
    row.actionTitle = Words::openYouTube;
    rows.push_back(std::move(row));
  }
  if (hasKind(facts, SavedDestination::Kind::facebook)) {
    SundayCheck row = unknowableRow("facebook", Words::facebookTitle, Words::facebookSentence);
    row.action = Action::open(Platform::Url(std::string(Words::facebookLiveVideo)));
    row.actionTitle = Words::openFacebook;
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Studio::SundayChecks
