// The check list's rows about what the service shows: music under the countdown, the countdown's
// end, the first name on screen and the sermon's slides.
#include <string>
#include <variant>

#include "Studio/Setup/SundayCheckWords.h"
#include "Studio/Setup/SundayChecks.h"

namespace Studio::SundayChecks {

namespace Words = SundayCheckWords;
using HealthWatch::HealthState;
using Action = SundayCheck::Action;
using SundayCheckWords::operator+;

namespace {

// A count of exactly 1 takes the singular, any other count the plural: 1 gives "1 track", 3 gives
// "3 tracks". Both callers deal with counts below 1 first, so "0 tracks" never reaches a title.
std::string counted(std::int64_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Takes a start that is known to exist, so the rows below test their optional before calling it.
// The sentence and the button label both go through here and therefore name the same time in the
// same form.
std::string startClock(const SundayPlan::Start& start) { return clock(start.hour, start.minute); }

// For a countdown that runs a fixed length from the moment it is shown. With a planned start the
// row is always a "look", whatever the length, because when it reaches zero depends on when it is
// put on air.
SundayCheck countdownAfter(std::int64_t seconds, const std::optional<SundayPlan::Start>& start) {
  // Whole minutes only: the integer division drops what is left over, so 600 seconds gives "10"
  // and 630 gives "10" too.
  const std::string minutes = std::to_string(seconds / 60);
  if (!start) {
    // Without a planned start there is no time to offer, so the row is good and has no button.
    return SundayCheck{.id = "countdown",
                       .state = HealthState::good,
                       .title = std::string(Words::countdownMinutes) + minutes + Words::minutes,
                       .sentence = std::string(Words::runsFromShown)};
  }
  return SundayCheck{.id = "countdown",
                     .state = HealthState::look,
                     .title = std::string(Words::countdownRuns) + minutes + Words::fromWhenShown,
                     .sentence = std::string(Words::reachZeroAtStart) + startClock(*start) + ".",
                     .action = Action::countdownToStart(),
                     .actionTitle = std::string(Words::use) + startClock(*start)};
}

// For a countdown that ends at a time of day. Hour and minute are compared, not the words made
// from them: an end of 10:30 against a start of 10:30 is good, while 10:25 against 10:30 is a
// "look" whose button offers 10:30. Without a start there is nothing to differ from, so the row is
// good.
SundayCheck countdownAt(const SceneCore::CountdownEnd::At& end,
                        const std::optional<SundayPlan::Start>& start) {
  const std::string at = clock(end.hour, end.minute);
  if (!start || (start->hour == end.hour && start->minute == end.minute)) {
    return SundayCheck{.id = "countdown",
                       .state = HealthState::good,
                       .title = std::string(Words::reachesZeroAt) + at,
                       .sentence = std::string(Words::whenServiceStarts)};
  }
  return SundayCheck{.id = "countdown",
                     .state = HealthState::look,
                     .title = std::string(Words::theCountdownReachesZeroAt) + at,
                     .sentence = std::string(Words::serviceStartsAt) + startClock(*start) + ".",
                     .action = Action::countdownToStart(),
                     .actionTitle = std::string(Words::use) + startClock(*start)};
}

}  // namespace

// Picks the row by which kind of end the variant holds. Anything other than After is read as At,
// and std::get throws std::bad_variant_access if it holds neither.
SundayCheck countdown(const SceneCore::CountdownEnd& end,
                      const std::optional<SundayPlan::Start>& start) {
  if (const auto* after = std::get_if<SceneCore::CountdownEnd::After>(&end.value)) {
    return countdownAfter(after->seconds, start);
  }
  return countdownAt(std::get<SceneCore::CountdownEnd::At>(end.value), start);
}

// Rows come in a fixed order: music, countdown, name, slides. An unset fact leaves its row out,
// whereas a fact that is set but empty or zero gives a "look" row. None of these rows sets
// isShort, so they all stay outside the short list.
std::vector<SundayCheck> content(const CheckFacts& facts) {
  std::vector<SundayCheck> rows;
  // SundayActions::facts() leaves the count unset while the show has no scenes, so a show not yet
  // built gets no row about missing music. The "look" row has no button; its sentence says where
  // music is added.
  if (facts.musicBedTracks) {
    const std::int64_t count = *facts.musicBedTracks;
    rows.push_back(count < 1 ? SundayCheck{.id = "music",
                                           .state = HealthState::look,
                                           .title = std::string(Words::noMusic),
                                           .sentence = std::string(Words::addMusic)}
                             : SundayCheck{.id = "music",
                                           .state = HealthState::good,
                                           .title = std::string(Words::musicTracks) +
                                                    counted(count, Words::track, Words::tracks),
                                           .sentence = std::string(Words::musicPlays)});
  }
  if (facts.countdown) rows.push_back(countdown(*facts.countdown, facts.start));
  // Set when at least one name is to be shown, and it stands for the first of them only. An empty
  // name is still a set fact: it gives the "look" row, which names the part and leads to the
  // content step.
  if (facts.firstName) {
    const CheckFacts::FirstName& first = *facts.firstName;
    rows.push_back(!first.name.empty()
                       ? SundayCheck{.id = "name",
                                     .state = HealthState::good,
                                     .title = std::string(Words::nameOnScreen) + first.name,
                                     .sentence = std::string(Words::shownIn) + first.part + "."}
                       : SundayCheck{.id = "name",
                                     .state = HealthState::look,
                                     .title = std::string(Words::nameInPart) + first.part +
                                              Words::isEmpty,
                                     .sentence = std::string(Words::typeTheName),
                                     .action = Action::content(),
                                     .actionTitle = std::string(Words::addTheName)});
  }
  // Unset and zero differ here: unset gives no row at all, while a list of no pictures counts 0
  // and asks the operator to choose slides.
  if (facts.slides) {
    const std::int64_t count = *facts.slides;
    rows.push_back(count < 1 ? SundayCheck{.id = "slides",
                                           .state = HealthState::look,
                                           .title = std::string(Words::noSlides),
                                           .sentence = std::string(Words::chooseSlidesSentence),
                                           .action = Action::content(),
                                           .actionTitle = std::string(Words::chooseSlides)}
                             : SundayCheck{.id = "slides",
                                           .state = HealthState::good,
                                           .title = std::string(Words::sermonSlides) +
                                                    counted(count, Words::slide, Words::slidesWord),
                                           .sentence = std::string(Words::readyToShow)});
  }
  return rows;
}

}  // namespace Studio::SundayChecks
