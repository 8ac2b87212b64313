/*
 * Checks the list of rows shown before a service, worked out from plain facts with no studio, disk
 * or network behind them. Each table entry changes a fresh set of facts and gives the complete
 * list expected, so an extra, missing or misplaced row fails as surely as a wrong word. Small
 * builders make the facts and the rows that come up often. Separate tests cover the countdown
 * against the planned start, the grouping by state, extreme values and the writing of clock times.
 */
#include "Studio/Setup/SundayChecks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "HealthWatch/Ready/ReadyCheck.h"

namespace Studio {
// Failures show the rows' words.
void PrintTo(const SundayCheck& row, std::ostream* out) {
  *out << "{" << row.id << " | " << HealthWatch::rawValue(row.state) << " | " << row.title
       << " | " << row.sentence << " | " << (row.action ? "action " : "") << row.actionTitle
       << (row.isShort ? " | short" : "") << (row.meter ? " | meter " + row.meter->rawValue : "")
       << " | " << row.pictures.size() << " pictures}";
}
}  // namespace Studio

namespace {

using HealthWatch::HealthState;
using OutputKit::ProbeAnswer;
using OutputKit::ProbeResult;
using SceneCore::CountdownEnd;
using Studio::CheckFacts;
using Studio::SavedDestination;
using Studio::SundayCheck;
using Studio::SundayPlan;
using StreamBase::InputHealth;
using StreamBase::SourceID;
namespace SundayChecks = Studio::SundayChecks;
using Action = SundayCheck::Action;

// Written out here and not taken from the disk check, so a change to that sentence shows up as a
// failure.
const std::string unreadableDisk =
    "The recording disk cannot be read. Plug it in or choose another folder.";

// The row for facts without a destination. It is a warning and not a fault, because the service is
// still recorded.
SundayCheck nowhere() {
  return {.id = "destinations",
          .state = HealthState::look,
          .title = "Nowhere to stream to yet",
          .sentence = "The service will be recorded on this computer only. Add YouTube, Facebook "
                      "or a server in step 2.",
          .isShort = true};
}

// The state and the sentence come from the shared disk check for the same room, so only the title
// is spelled out by the tests. A change to that check's limits moves the expected row along with
// the real one.
SundayCheck recording(std::string title, std::optional<double> room) {
  const HealthWatch::ReadyCheck disk = HealthWatch::ReadyCheck::disk(room);
  return {.id = "recording",
          .state = disk.state(),
          .title = std::move(title),
          .sentence = disk.sentence(),
          .isShort = true};
}

// What default facts give, as no room has been measured in them. Rooms that are negative, infinite
// or not a number end with the same state and title.
SundayCheck cannotRecord() {
  return {.id = "recording",
          .state = HealthState::fix,
          .title = "The recording cannot start",
          .sentence = unreadableDisk,
          .isShort = true};
}

// Three hours of room: a good recording row, so that the other rows stand out.
constexpr double threeHours = 3 * 3600;
SundayCheck threeHoursLeft() { return recording("Room to record: about 3 hours", threeHours); }

// Facts whose recording row is good, for tests that look at the other groups.
CheckFacts roomy() {
  CheckFacts facts;
  facts.roomSeconds = threeHours;
  return facts;
}

// The defaults describe a destination that has its key, was never tested and is not being tested
// now. Each test then names just what differs.
CheckFacts::Destination destination(std::string id, std::string name, SavedDestination::Kind kind,
                                    bool hasKey = true,
                                    std::optional<ProbeAnswer> probe = std::nullopt,
                                    bool testing = false) {
  return {.id = std::move(id),
          .name = std::move(name),
          .kind = kind,
          .hasKey = hasKey,
          .probe = std::move(probe),
          .testing = testing};
}

// The values go in by position, and connected fills two neighbouring places. Several neighbours
// are of the same type, so a changed order of the members could still compile and mean something
// else.
HealthWatch::Readings::Sound sound(std::string id, std::string name, bool mustBeHeard,
                                   bool connected, bool heardSpeech) {
  return {SourceID(std::move(id)), std::move(name), mustBeHeard, 1, connected, connected,
          heardSpeech, false, 0, 0, false};
}

// No health means that the input is not being checked, which is different from an input that is
// checked and has failed. In the same way, no value for isBlack means not known.
CheckFacts::Picture picture(std::string id, std::string name, bool isSwitcher,
                            std::optional<InputHealth> health,
                            std::optional<bool> isBlack = std::nullopt) {
  return {.id = SourceID(std::move(id)),
          .name = std::move(name),
          .isSwitcher = isSwitcher,
          .health = std::move(health),
          .isBlack = isBlack};
}

// Without the last two arguments the row offers nothing to press, which is how the good countdown
// rows look.
SundayCheck countdownRow(HealthState state, std::string title, std::string sentence,
                         std::optional<Action> action = std::nullopt, std::string actionTitle = "") {
  return {.id = "countdown",
          .state = state,
          .title = std::move(title),
          .sentence = std::move(sentence),
          .action = std::move(action),
          .actionTitle = std::move(actionTitle)};
}

// One line of the table. The function changes default facts, and onlyShort asks for the shorter
// list, which keeps just the rows marked isShort. The rows are compared in order.
struct Case {
  const char* what;
  std::function<void(CheckFacts&)> facts;
  bool onlyShort;
  std::vector<SundayCheck> rows;
};

// Serves as the fact and as the source of the expected sentence, so the wording stays with the
// answer's own class.
const ProbeAnswer live(ProbeResult::live);

// Rows name only the members that matter, and the others keep their defaults. A row with no
// isShort is therefore one that the short list must leave out.
std::vector<Case> cases() {
  using Kind = SavedDestination::Kind;
  return {
      {"default facts", [](CheckFacts&) {}, false, {nowhere(), cannotRecord()}},
      {"default facts, short", [](CheckFacts&) {}, true, {nowhere(), cannotRecord()}},
      {"records only, even with a YouTube destination",
       [](CheckFacts& facts) {
         // With recordsOnly set the destinations are passed over: no row for either of them and no
         // reminder about a YouTube event. One row about the other stream stands in their place,
         // after the recording.
         facts.recordsOnly = true;
         facts.destinations = {destination("a", "YouTube", Kind::youTube),
                               destination("b", "Church site", Kind::custom)};
       },
       false,
       {cannotRecord(),
        {.id = "other stream",
         .state = HealthState::look,
         .title = "We cannot see your other stream",
         .sentence = "Open it on your switcher or service and check that it is ready."}}},
      {"no key while being tested; live; untested; accepted; refused",
       [](CheckFacts& facts) {
         // The order of the questions matters here. Site is being tested but has no key, and the
         // missing key wins. Site F has its key and shows the test in progress. The others follow
         // from their last answer: live now and never tested both ask for a look, accepted is
         // good, and a refused key has to be fixed.
         facts.destinations = {
             destination("a", "Site", Kind::custom, false, std::nullopt, true),
             destination("b", "Site B", Kind::custom, true, live),
             destination("c", "Site C", Kind::custom),
             destination("d", "Site D", Kind::custom, true, ProbeAnswer(ProbeResult::ready)),
             destination("e", "Site E", Kind::custom, true, ProbeAnswer(ProbeResult::keyRefused)),
             destination("f", "Site F", Kind::custom, true, std::nullopt, true)};
       },
       true,
       {{.id = "destination a",
         .state = HealthState::fix,
         .title = "Site has no stream key",
         .sentence = "Site will not get the service until you add it.",
         .action = Action::addKey("a"),
         .actionTitle = "Add the key",
         .isShort = true},
        {.id = "destination b",
         .state = HealthState::look,
         .title = "Site B is live now",
         .sentence = live.sentence("Site B"),
         .action = Action::testConnect("b"),
         .actionTitle = "Test again",
         .isShort = true},
        {.id = "destination c",
         .state = HealthState::look,
         .title = "Site C has not been tested",
         .sentence = "Site C has not been tested. Press Test connect.",
         .action = Action::testConnect("c"),
         .actionTitle = "Test connect",
         .isShort = true},
        {.id = "destination d",
         .state = HealthState::good,
         .title = "Site D accepted the key in a test",
         .sentence = ProbeAnswer(ProbeResult::ready).sentence("Site D"),
         .actionTitle = "Test again",
         .isShort = true},
        {.id = "destination e",
         .state = HealthState::fix,
         .title = "Site E did not accept the test",
         .sentence = ProbeAnswer(ProbeResult::keyRefused).sentence("Site E"),
         .action = Action::testConnect("e"),
         .actionTitle = "Test again",
         .isShort = true},
        {.id = "destination f",
         .state = HealthState::look,
         .title = "Testing Site F…",
         .sentence = "Connecting without sending a picture. This takes a few seconds.",
         .isShort = true},
        cannotRecord()}},
      {"1800 s of room is about an hour",
       [](CheckFacts& facts) { facts.roomSeconds = 1800; },
       false,
       {nowhere(), recording("Room to record: about 1 hour", 1800)}},
      {"1799 s is under an hour",
       [](CheckFacts& facts) { facts.roomSeconds = 1799; },
       false,
       {nowhere(), recording("Room to record: under an hour", 1799)}},
      {"a 2K canvas",
       [](CheckFacts& facts) {
         // The size is named after the hours, and only for some canvases: 2560 by 1440 is 2K and
         // 3840 by 2160 is 4K, while 720p, 8K and a canvas of one pixel get no name.
         facts.roomSeconds = threeHours;
         facts.canvas = {2560, 1440};
       },
       false,
       {nowhere(), recording("Room to record: about 3 hours at 2K", threeHours)}},
      {"a 4K canvas",
       [](CheckFacts& facts) {
         facts.roomSeconds = threeHours;
         facts.canvas = {3840, 2160};
       },
       false,
       {nowhere(), recording("Room to record: about 3 hours at 4K", threeHours)}},
      {"a 720p canvas has no size",
       [](CheckFacts& facts) {
         // The title is the same as for facts that set no canvas at all.
         facts.roomSeconds = threeHours;
         facts.canvas = {1280, 720};
       },
       false,
       {nowhere(), threeHoursLeft()}},
      {"recording on, whatever the room",
       [](CheckFacts& facts) {
         // This much room would read as about 278 hours, but while a recording runs the title says
         // that instead. The state and the sentence still follow the room.
         facts.roomSeconds = 1e6;
         facts.isRecording = true;
       },
       false,
       {nowhere(), recording("Recording is on", 1e6)}},
      {"a disk getting full, splitting into short parts",
       [](CheckFacts& facts) {
         // Ten minutes of room gets a title of its own, unlike 1799 seconds, which is still
         // described as under an hour. The text about short parts becomes the sentence of its row
         // word for word, and that row comes straight after the recording's.
         facts.roomSeconds = 600;
         facts.shortParts = "This disk keeps files under 4 GB.";
       },
       true,
       {nowhere(), recording("The recording disk is getting full", 600),
        {.id = "recording parts",
         .state = HealthState::look,
         .title = "This disk splits recordings into short parts",
         .sentence = "This disk keeps files under 4 GB.",
         .isShort = true}}},
      {"sounds: only those that must be heard",
       [](CheckFacts& facts) {
         // Music need not be heard and gets no row. Pulpit has heard speech but is not connected,
         // and the connection is asked about first. Choir is connected and still silent, so its
         // row carries the meter that shows when someone speaks. Lectern has both and is good.
         facts.roomSeconds = threeHours;
         facts.sounds = {sound("music", "Music", false, false, false),
                         sound("pulpit", "Pulpit", true, false, true),
                         sound("choir", "Choir", true, true, false),
                         sound("lectern", "Lectern", true, true, true)};
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "sound pulpit",
         .state = HealthState::fix,
         .title = "Pulpit is not connected",
         .sentence = "Pulpit is not connected. Check its cable and that it is switched on.",
         .action = Action::reconnect(SourceID("pulpit")),
         .actionTitle = "Reconnect",
         .isShort = true},
        {.id = "sound choir",
         .state = HealthState::look,
         .title = "Choir: we have not heard anyone yet",
         .sentence = "Say something into it. The bar moves when it hears you.",
         .isShort = true,
         .meter = SourceID("choir")},
        {.id = "sound lectern",
         .state = HealthState::good,
         .title = "Lectern: heard speaking",
         .sentence = "Lectern has heard speech.",
         .isShort = true}}},
      {"one missing scene; one picture not checked",
       [](CheckFacts& facts) {
         // One name takes the singular: Sermon shows, the camera is not being checked, a scene
         // that shows it. An input that is not checked does not appear in the question about where
         // cameras point.
         facts.roomSeconds = threeHours;
         facts.scenesMissing = {"Sermon"};
         facts.pictures = {picture("side", "Side camera", false, std::nullopt)};
       },
       true,
       {nowhere(), threeHoursLeft(),
        {.id = "scenes missing",
         .state = HealthState::fix,
         .title = "A picture is not plugged in",
         .sentence = "Sermon shows a picture input that is not plugged in.",
         .isShort = true},
        {.id = "pictures not running",
         .state = HealthState::look,
         .title = "Side camera is not being checked",
         .sentence = "Put a scene that shows it in Next to check it.",
         .isShort = true}}},
      {"two missing scenes; two pictures not checked",
       [](CheckFacts& facts) {
         // Two names are joined with and, and the verbs turn plural. The switcher called Desk
         // shares the row with the camera, since neither is being checked. The title about a
         // picture that is not plugged in stays the same for any of the counts tried.
         facts.roomSeconds = threeHours;
         facts.scenesMissing = {"Sermon", "Prayers"};
         facts.pictures = {picture("side", "Side camera", false, std::nullopt),
                           picture("desk", "Desk", true, std::nullopt)};
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "scenes missing",
         .state = HealthState::fix,
         .title = "A picture is not plugged in",
         .sentence = "Sermon and Prayers show a picture input that is not plugged in.",
         .isShort = true},
        {.id = "pictures not running",
         .state = HealthState::look,
         .title = "Side camera and Desk are not being checked",
         .sentence = "Put a scene that shows them in Next to check them.",
         .isShort = true}}},
      {"three missing scenes",
       [](CheckFacts& facts) {
         // From three names on, commas come between the earlier ones and the word and before the
         // last.
         facts.roomSeconds = threeHours;
         facts.scenesMissing = {"Sermon", "Prayers", "Blessing"};
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "scenes missing",
         .state = HealthState::fix,
         .title = "A picture is not plugged in",
         .sentence = "Sermon, Prayers and Blessing show a picture input that is not plugged in.",
         .isShort = true}}},
      {"a black switcher, a camera, a camera without a signal, a switcher not coming in",
       [](CheckFacts& facts) {
         // The facts mix cameras and switchers on purpose. The rows put the switchers first in
         // their given order, then the camera without a signal, then the frame rate, then one row
         // for the cameras that do come in.
         facts.roomSeconds = threeHours;
         facts.frameRate = "Your switcher sends 25 pictures a second.";
         // Mixer is known to be black and asks for a look. New sends a picture whose blackness is
         // not known, and that counts as showing. Back and Spare mixer are both offered a
         // reconnect, in different words for a camera and for a switcher. Front is the one camera
         // left for the operator to judge.
         facts.pictures = {
             picture("mixer", "Mixer", true, InputHealth::receiving(), true),
             picture("front", "Front", false, InputHealth::receiving()),
             picture("back", "Back", false, InputHealth::noSignal("Nothing arrives.")),
             picture("spare", "Spare mixer", true, InputHealth::failed("Gone.")),
             picture("new", "New", true, InputHealth::receiving(), std::nullopt)};
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "picture mixer",
         .state = HealthState::look,
         .title = "Switcher picture: black",
         .sentence = "Switcher picture: black. Check Fade to Black on the switcher.",
         .isShort = true},
        {.id = "picture spare",
         .state = HealthState::fix,
         .title = "Switcher picture: not coming in",
         .sentence =
             "Switcher picture: not coming in. Check its cable and that it is switched on.",
         .action = Action::reconnect(SourceID("spare")),
         .actionTitle = "Reconnect",
         .isShort = true},
        {.id = "picture new",
         .state = HealthState::good,
         .title = "Switcher picture: showing.",
         .sentence = "Switcher picture: showing.",
         .isShort = true},
        {.id = "picture back",
         .state = HealthState::fix,
         .title = "Back: no picture",
         .sentence = "Check its cable and that it is switched on.",
         .action = Action::reconnect(SourceID("back")),
         .actionTitle = "Reconnect",
         .isShort = true},
        {.id = "frame rate",
         .state = HealthState::look,
         .title = "Your switcher's frame rate",
         .sentence = "Your switcher sends 25 pictures a second."},
        {.id = "cameras",
         .state = HealthState::look,
         .title = "Are the cameras pointing the right way?",
         .sentence = "We can see a picture; only you can tell if it is the right one.",
         .action = Action::looksRight(),
         .actionTitle = "Looks right",
         .pictures = {SourceID("front")}}}},
      {"cameras looked at, short list leaves them out",
       [](CheckFacts& facts) {
         // Once the operator has confirmed the cameras, the row turns good and offers no action,
         // but it still lists both pictures. The full list is asked for here; the next case shows
         // that the short one has no such row.
         facts.roomSeconds = threeHours;
         facts.camerasLookRight = true;
         facts.pictures = {picture("front", "Front", false, InputHealth::receiving()),
                           picture("side", "Side", false, InputHealth::receiving())};
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "cameras",
         .state = HealthState::good,
         .title = "The cameras point the right way",
         .sentence = "You looked at them.",
         .pictures = {SourceID("front"), SourceID("side")}}}},
      {"every content row is left out of the short list",
       [](CheckFacts& facts) {
         // Each of these facts would give a row in the full list: the music, the countdown, the
         // name, the slides and the cameras. None of those rows is marked as short, so only the
         // destinations and the recording remain.
         facts.musicBedTracks = 2;
         facts.countdown = CountdownEnd::after(300);
         facts.firstName = CheckFacts::FirstName{"Rev. Ada Lin", "Sermon"};
         facts.slides = 12;
         facts.pictures = {picture("front", "Front", false, InputHealth::receiving())};
       },
       true,
       {nowhere(), cannotRecord()}},
      {"music 0, countdown of 90 s, an empty name, no slides",
       [](CheckFacts& facts) {
         // Zero is an answer and differs from no value. With 0 tracks and 0 slides the rows appear
         // and ask for a look, while facts that leave the two unset give no such rows. The 90
         // seconds count as 1 whole minute.
         facts.roomSeconds = threeHours;
         facts.musicBedTracks = 0;
         facts.countdown = CountdownEnd::after(90);
         facts.firstName = CheckFacts::FirstName{"", "Sermon"};
         facts.slides = 0;
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "music",
         .state = HealthState::look,
         .title = "No music under the countdown",
         .sentence = "Add music in Scenes, Pre-service, if you want some."},
        countdownRow(HealthState::good, "Countdown: 1 minutes", "It runs from when it is shown."),
        {.id = "name",
         .state = HealthState::look,
         .title = "The name on screen in Sermon is empty",
         .sentence = "Type the name before it is shown.",
         .action = Action::content(),
         .actionTitle = "Add the name"},
        {.id = "slides",
         .state = HealthState::look,
         .title = "No sermon slides yet",
         .sentence = "Choose this Sunday's slides, or say there are none.",
         .action = Action::content(),
         .actionTitle = "Choose slides"}}},
      {"one track, a name of spaces, one slide",
       [](CheckFacts& facts) {
         // Only a name with no characters counts as empty. Two spaces pass as a name and stand in
         // the title as they were typed. One track and one slide take the singular.
         facts.roomSeconds = threeHours;
         facts.musicBedTracks = 1;
         facts.firstName = CheckFacts::FirstName{"  ", "Welcome"};
         facts.slides = 1;
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "music",
         .state = HealthState::good,
         .title = "Music under the countdown: 1 track",
         .sentence = "It plays while the countdown is on."},
        {.id = "name",
         .state = HealthState::good,
         .title = "Name on screen:   ",
         .sentence = "Shown in Welcome."},
        {.id = "slides",
         .state = HealthState::good,
         .title = "Sermon slides: 1 slide",
         .sentence = "Ready to show."}}},
      {"two tracks, two slides",
       [](CheckFacts& facts) {
         // Two is the smallest count that takes the plural, so together with the case before it
         // this fixes where the wording changes.
         facts.roomSeconds = threeHours;
         facts.musicBedTracks = 2;
         facts.slides = 2;
       },
       false,
       {nowhere(), threeHoursLeft(),
        {.id = "music",
         .state = HealthState::good,
         .title = "Music under the countdown: 2 tracks",
         .sentence = "It plays while the countdown is on."},
        {.id = "slides",
         .state = HealthState::good,
         .title = "Sermon slides: 2 slides",
         .sentence = "Ready to show."}}},
      {"YouTube and Facebook destinations, each kind once; a server of the church's none",
       [](CheckFacts& facts) {
         // The event rows go by kind and not by destination: two YouTube channels give two rows
         // about their keys but a single one about the event. The server of the church's own has
         // no event page to open. Event rows come after the recording, although the destinations
         // themselves come before it.
         facts.roomSeconds = threeHours;
         facts.destinations = {destination("y1", "YouTube", Kind::youTube, false),
                               destination("f", "Facebook", Kind::facebook, false),
                               destination("y2", "Second channel", Kind::youTube, false),
                               destination("c", "Own server", Kind::custom, false)};
       },
       false,
       {{.id = "destination y1",
         .state = HealthState::fix,
         .title = "YouTube has no stream key",
         .sentence = "YouTube will not get the service until you add it.",
         .action = Action::addKey("y1"),
         .actionTitle = "Add the key",
         .isShort = true},
        {.id = "destination f",
         .state = HealthState::fix,
         .title = "Facebook has no stream key",
         .sentence = "Facebook will not get the service until you add it.",
         .action = Action::addKey("f"),
         .actionTitle = "Add the key",
         .isShort = true},
        {.id = "destination y2",
         .state = HealthState::fix,
         .title = "Second channel has no stream key",
         .sentence = "Second channel will not get the service until you add it.",
         .action = Action::addKey("y2"),
         .actionTitle = "Add the key",
         .isShort = true},
        {.id = "destination c",
         .state = HealthState::fix,
         .title = "Own server has no stream key",
         .sentence = "Own server will not get the service until you add it.",
         .action = Action::addKey("c"),
         .actionTitle = "Add the key",
         .isShort = true},
        threeHoursLeft(),
        {.id = "youtube",
         .state = HealthState::look,
         .title = "We cannot see your YouTube event",
         .sentence = "Open it and check the title, the time and that it is not private.",
         .action = Action::open(Platform::Url("https://studio.youtube.com/")),
         .actionTitle = "Open YouTube"},
        {.id = "facebook",
         .state = HealthState::look,
         .title = "We cannot see your Facebook event",
         .sentence = "Open it and check the title and the time.",
         .action = Action::open(
             Platform::Url("https://business.facebook.com/latest/live_video_creation")),
         .actionTitle = "Open Facebook"}}},
  };
}

TEST(SundayChecksTest, EveryRowOfTheListFromItsFacts) {
  for (const Case& check : cases()) {
    SCOPED_TRACE(check.what);
    // New facts for each case, so nothing that one case sets can reach the next.
    CheckFacts facts;
    check.facts(facts);
    // Compares the whole list at once. On a failure the printed rows show which one differs, and
    // the trace names the case.
    EXPECT_EQ(SundayChecks::rows(facts, check.onlyShort), check.rows);
  }
}

// The row depends on two things: how the countdown ends, and whether a start is planned. With no
// start there is nothing to compare, so either kind of countdown is good.
TEST(SundayChecksTest, TheCountdownReachesZeroWhenTheServiceStartsOrOffersTheStart) {
  // Weekday 1 is Sunday, so 3 is Tuesday. It shares its hour and minute with the countdown below,
  // and the row is good on a weekday other than Sunday too.
  const SundayPlan::Start tuesdayTen{.weekday = 3, .hour = 10, .minute = 0};
  const SundayPlan::Start halfPastTen{.weekday = 1, .hour = 10, .minute = 30};
  // The minute has a single digit, so the sentence and the button both have to write 9:05.
  const SundayPlan::Start fivepast9{.weekday = 1, .hour = 9, .minute = 5};
  struct Row {
    CountdownEnd end;
    std::optional<SundayPlan::Start> start;
    SundayCheck row;
  };
  // A countdown of a set length cannot be sure to end at the start, so with a planned start it
  // asks for a look and offers the time, as 600 seconds does against 9:05. One that ends at a
  // clock time is good when hour and minute match. Otherwise it asks for a look, whether it ends
  // too early, at 10:00 for 10:30, or too late, at 18:00 for 9:05.
  const std::vector<Row> rows{
      {CountdownEnd::after(90), std::nullopt,
       countdownRow(HealthState::good, "Countdown: 1 minutes", "It runs from when it is shown.")},
      {CountdownEnd::after(600), fivepast9,
       countdownRow(HealthState::look, "The countdown runs 10 minutes from when it is shown",
                    "Make it reach zero when the service starts, at 9:05.",
                    Action::countdownToStart(), "Use 9:05")},
      {CountdownEnd::at(10, 0), std::nullopt,
       countdownRow(HealthState::good, "Countdown reaches zero at 10:00",
                    "When the service starts.")},
      {CountdownEnd::at(10, 0), tuesdayTen,
       countdownRow(HealthState::good, "Countdown reaches zero at 10:00",
                    "When the service starts.")},
      {CountdownEnd::at(10, 0), halfPastTen,
       countdownRow(HealthState::look, "The countdown reaches zero at 10:00",
                    "The service starts at 10:30.", Action::countdownToStart(), "Use 10:30")},
      {CountdownEnd::at(18, 0), fivepast9,
       countdownRow(HealthState::look, "The countdown reaches zero at 18:00",
                    "The service starts at 9:05.", Action::countdownToStart(), "Use 9:05")},
  };
  for (const Row& row : rows) {
    EXPECT_EQ(SundayChecks::countdown(row.end, row.start), row.row);
  }
}

// All three groups come back in this order even with no rows, so a caller may reach them by
// position, as the checks further down do.
TEST(SundayChecksTest, GroupedGivesFixLookAndGoodEvenWhenEmpty) {
  const std::vector<SundayChecks::Group> none = SundayChecks::grouped({});
  ASSERT_EQ(none.size(), 3U);
  EXPECT_EQ(none[0], SundayChecks::Group(HealthState::fix, {}));
  EXPECT_EQ(none[1], SundayChecks::Group(HealthState::look, {}));
  EXPECT_EQ(none[2], SundayChecks::Group(HealthState::good, {}));

  // Three hours of room make the recording good, and no destination and no music each ask for a
  // look. That leaves the first group empty in a list that is not.
  CheckFacts facts = roomy();
  facts.musicBedTracks = 0;
  const std::vector<SundayCheck> rows = SundayChecks::rows(facts, false);
  const std::vector<SundayChecks::Group> groups = SundayChecks::grouped(rows);
  EXPECT_TRUE(groups[0].second.empty());
  ASSERT_EQ(groups[1].second.size(), 2U);
  // Within a group the rows keep the order of the list, where the destinations come before the
  // music.
  EXPECT_EQ(groups[1].second[0].id, "destinations");
  EXPECT_EQ(groups[1].second[1].id, "music");
  ASSERT_EQ(groups[2].second.size(), 1U);
  EXPECT_EQ(groups[2].second[0].id, "recording");
}

TEST(SundayChecksTest, ExtremeFactsStillGiveTheirRows) {
  struct Room {
    double seconds;
    HealthState state;
    std::string title;
  };
  // Infinite room is not taken for plenty: like a negative value or one that is not a number, it
  // means that the disk was not read. The last value is finite, and 9e15 seconds divided by 3600
  // gives exactly 2500000000000 hours.
  const std::vector<Room> rooms{
      {std::numeric_limits<double>::quiet_NaN(), HealthState::fix, "The recording cannot start"},
      {std::numeric_limits<double>::infinity(), HealthState::fix, "The recording cannot start"},
      {-std::numeric_limits<double>::infinity(), HealthState::fix, "The recording cannot start"},
      {-5, HealthState::fix, "The recording cannot start"},
      {9e15, HealthState::good, "Room to record: about 2500000000000 hours"},
  };
  for (const Room& room : rooms) {
    CheckFacts facts;
    facts.roomSeconds = room.seconds;
    const std::vector<SundayCheck> rows = SundayChecks::recording(facts);
    ASSERT_EQ(rows.size(), 1U);
    EXPECT_EQ(rows[0].state, room.state) << room.seconds;
    EXPECT_EQ(rows[0].title, room.title) << room.seconds;
  }
  CheckFacts huge;
  // In hours this is about 2.8e296, far more than any built-in integer type holds, so the number
  // cannot pass through one on its way to the title.
  huge.roomSeconds = 1e300;
  const std::string title = SundayChecks::recording(huge)[0].title;
  // Only the leading digits are compared, as those further along depend on how the double is
  // rounded.
  EXPECT_EQ(title.rfind("Room to record: about 27777", 0), 0U) << title;
  // The fixed words before the number take 22 characters and the closing word with its space takes
  // 6. The first character that is not a digit must be where that ending begins, which rules out
  // an exponent, a point or a sign.
  EXPECT_EQ(title.find_first_not_of("0123456789", 22), title.size() - 6) << title;

  CheckFacts many;
  many.canvas = {7680, 4320};
  many.roomSeconds = threeHours;
  // Long enough to show that names are not cut: the first row's title must hold all of it.
  const std::string longName(10'000, 'x');
  // Odd numbers share the id same, two names in three are empty, and one destination in five has
  // no key. Repeated ids must not merge rows, so 500 destinations have to give 500 rows.
  for (int index = 0; index < 500; ++index) {
    many.destinations.push_back(destination(index % 2 ? "same" : std::to_string(index),
                                            index % 3 ? "" : longName,
                                            SavedDestination::Kind::custom, index % 5 != 0));
  }
  // One camera for each state of health and one switcher that lacks permission. Only B is
  // receiving.
  many.pictures = {picture("a", "", false, InputHealth::starting()),
                   picture("b", "B", false, InputHealth::receiving()),
                   picture("c", "C", false, InputHealth::noSignal("")),
                   picture("d", "D", false, InputHealth::needsPermission(StreamBase::Permission::camera)),
                   picture("e", "E", false, InputHealth::failed("")),
                   picture("f", "F", true, InputHealth::needsPermission(StreamBase::Permission::camera))};
  const std::vector<SundayCheck> rows = SundayChecks::rows(many, false);
  // The 500 destinations, one recording row, five pictures that do not come in and one row for the
  // cameras that do.
  ASSERT_EQ(rows.size(), 500U + 1 + 5 + 1);
  // Number 0 has the long name and no key, as 0 divides by both 3 and 5.
  EXPECT_EQ(rows[0].title, longName + " has no stream key");
  // Number 1 has an empty name and the shared id, and its row keeps its place in the order.
  EXPECT_EQ(rows[1].id, "destination same");
  EXPECT_EQ(rows[500], threeHoursLeft()) << "no size named for an 8K canvas";
  // The switcher was given last and comes first, ahead of the four cameras.
  EXPECT_EQ(rows[501].title, "Switcher picture: not coming in");
  // This camera's name is empty, so the title starts at the colon. An input that is still starting
  // counts as having no picture.
  EXPECT_EQ(rows[502].title, ": no picture");
  EXPECT_EQ(rows[503].title, "C: no picture");
  EXPECT_EQ(rows[504].title, "D: no picture");
  EXPECT_EQ(rows[505].title, "E: no picture");
  // Cameras in trouble have rows of their own, so the question about pointing the right way lists
  // B alone.
  EXPECT_EQ(rows[506].pictures, std::vector<SourceID>{SourceID("b")});
  CheckFacts tiny;
  // The smallest canvas: it must give the plain title, with no size after the hours.
  tiny.canvas = {1, 1};
  tiny.roomSeconds = threeHours;
  EXPECT_EQ(SundayChecks::recording(tiny), std::vector<SundayCheck>{threeHoursLeft()});
}

// The hour is written without a leading zero, and the minute is filled to two digits, so 5 becomes
// 05 and 0 becomes 00. Hours run past 12, as 18:00 shows.
TEST(SundayChecksTest, ClockWritesMinutesWithTwoDigits) {
  EXPECT_EQ(SundayChecks::clock(9, 5), "9:05");
  EXPECT_EQ(SundayChecks::clock(10, 30), "10:30");
  EXPECT_EQ(SundayChecks::clock(18, 0), "18:00");
}

}  // namespace
