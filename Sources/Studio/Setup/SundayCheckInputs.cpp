// The check list's rows about what comes in: every sound that must be heard, the switcher's
// picture, the cameras, and the parts that show an input that is not plugged in.
#include <string>

#include "HealthWatch/Ready/ReadyCheck.h"
#include "Studio/Setup/SundayCheckWords.h"
#include "Studio/Setup/SundayChecks.h"
#include "SupportKit/Words.h"

namespace Studio::SundayChecks {

namespace Words = SundayCheckWords;
using HealthWatch::HealthState;
using Action = SundayCheck::Action;
using SundayCheckWords::operator+;
using StreamBase::InputHealth;

namespace {

// False both for an input that has lost its picture and for one whose health is unset. Callers
// that must tell these apart test `health` themselves.
bool isReceiving(const CheckFacts::Picture& picture) {
  return picture.health && picture.health->kind() == InputHealth::Case::receiving;
}

// State and first sentence come from the ready check; the title is filled in by state below. The
// id is built from the source's id, so each sound keeps its row from one snapshot to the next.
SundayCheck soundRow(const HealthWatch::Readings::Sound& sound) {
  const HealthWatch::ReadyCheck heard = HealthWatch::ReadyCheck::heard(sound);
  SundayCheck row{.id = "sound " + sound.id.rawValue,
                  .state = heard.state(),
                  .sentence = heard.sentence(),
                  .isShort = true};
  // Only a sound to be fixed gets the reconnect button. One not heard yet gets a level meter
  // instead, and its sentence is replaced by the request to speak, since only someone talking can
  // settle it. A new health state needs a case here, or its row would have no title.
  switch (heard.state()) {
    case HealthState::fix:
      row.title = sound.name + Words::notConnected;
      row.action = Action::reconnect(sound.id);
      row.actionTitle = Words::reconnect;
      break;
    case HealthState::look:
      row.title = sound.name + Words::notHeardYet;
      row.sentence = Words::saySomething;
      row.meter = sound.id;
      break;
    case HealthState::good:
      row.title = sound.name + Words::heardSpeaking;
      break;
  }
  return row;
}

// The picture's health must be set, as it is read without a test; pictures() checks that before
// calling.
SundayCheck switcherRow(const CheckFacts::Picture& picture) {
  const HealthWatch::PictureReading reading(picture.id, picture.name,
                                            HealthWatch::PictureReading::Place::next,
                                            *picture.health, false, std::nullopt, std::nullopt,
                                            true, picture.isBlack);
  const HealthWatch::ReadyCheck check = HealthWatch::ReadyCheck::switcherPicture(reading);
  const std::string& text = check.sentence();
  // The title is the text up to its first full stop followed by a space, and the sentence keeps
  // the whole text. "No picture. Look at the cable." would give the title "No picture"; a text
  // with no such break is its own title.
  const std::size_t titleEnd = text.find(". ");
  SundayCheck row{.id = "picture " + picture.id.rawValue,
                  .state = check.state(),
                  .title = titleEnd == std::string::npos ? text : text.substr(0, titleEnd),
                  .sentence = text,
                  .isShort = true};
  // The button follows the signal, not the traffic light: a picture that arrives but is black is
  // still being received, so its row offers no reconnect.
  if (!isReceiving(picture)) {
    row.action = Action::reconnect(picture.id);
    row.actionTitle = Words::reconnect;
  }
  return row;
}

std::vector<std::string> namesOf(const std::vector<const CheckFacts::Picture*>& pictures) {
  std::vector<std::string> names;
  names.reserve(pictures.size());
  for (const CheckFacts::Picture* picture : pictures) names.push_back(picture->name);
  return names;
}

}  // namespace

// Sounds that need not be heard get no row, even when they are not connected.
std::vector<SundayCheck> sounds(const CheckFacts& facts) {
  std::vector<SundayCheck> rows;
  for (const HealthWatch::Readings::Sound& sound : facts.sounds) {
    if (sound.mustBeHeard) rows.push_back(soundRow(sound));
  }
  return rows;
}

// Several passes over the same pictures fix the order of the rows: switchers, other inputs without
// a picture, parts showing something unplugged, inputs not running, the frame rate, and the
// cameras last.
std::vector<SundayCheck> pictures(const CheckFacts& facts) {
  std::vector<SundayCheck> rows;
  for (const CheckFacts::Picture& picture : facts.pictures) {
    if (picture.isSwitcher && picture.health) rows.push_back(switcherRow(picture));
  }
  for (const CheckFacts::Picture& picture : facts.pictures) {
    // Inputs with unset health are left to the shared row further down, and switchers already have
    // their row above. This also keeps the "picture " ids apart, as both loops build them the same
    // way.
    if (picture.isSwitcher || !picture.health || isReceiving(picture)) continue;
    rows.push_back(SundayCheck{.id = "picture " + picture.id.rawValue,
                               .state = HealthState::fix,
                               .title = picture.name + Words::noPicture,
                               .sentence = std::string(Words::checkCable),
                               .action = Action::reconnect(picture.id),
                               .actionTitle = std::string(Words::reconnect),
                               .isShort = true});
  }
  // One row covers every part found. The verb follows the number of parts: one "shows a picture
  // input that is not plugged in", two "show" it.
  if (!facts.scenesMissing.empty()) {
    const bool one = facts.scenesMissing.size() == 1;
    rows.push_back(SundayCheck{.id = "scenes missing",
                               .state = HealthState::fix,
                               .title = std::string(Words::notPluggedTitle),
                               .sentence = SupportKit::Words::list(facts.scenesMissing) +
                                           (one ? Words::showsOne : Words::showMany) +
                                           Words::notPluggedEnd,
                               .isShort = true});
  }
  // One pass fills both lists, and no input can land in both: the first takes those with unset
  // health, the second needs a picture being received. An input with known trouble is in neither,
  // having its own row above.
  std::vector<const CheckFacts::Picture*> notRunning;
  std::vector<StreamBase::SourceID> cameras;
  for (const CheckFacts::Picture& picture : facts.pictures) {
    if (!picture.health) notRunning.push_back(&picture);
    if (!picture.isSwitcher && isReceiving(picture)) cameras.push_back(picture.id);
  }
  if (!notRunning.empty()) {
    const bool one = notRunning.size() == 1;
    // The word is used twice in the sentence. One input gives "Put a scene that shows it in Next
    // to check it.", two give "them" in both places.
    const std::string_view pronoun = one ? Words::it : Words::them;
    rows.push_back(SundayCheck{
        .id = "pictures not running",
        .state = HealthState::look,
        .title = SupportKit::Words::list(namesOf(notRunning)) +
                 (one ? Words::isOne : Words::areMany) + Words::notChecked,
        .sentence = std::string(Words::putScene) + pronoun + Words::inNextToCheck + pronoun + ".",
        .isShort = true});
  }
  // Outside the short list and without a button: the row only passes on the text made from the
  // switcher's measured rate.
  if (facts.frameRate) {
    rows.push_back(SundayCheck{.id = "frame rate",
                               .state = HealthState::look,
                               .title = std::string(Words::frameRateTitle),
                               .sentence = *facts.frameRate});
  }
  // The question comes up only when at least one input other than a switcher delivers a picture.
  // The row takes over the list of ids, so `cameras` must not be read after this.
  if (!cameras.empty()) {
    SundayCheck row{.id = "cameras", .pictures = std::move(cameras)};
    // No reading can answer this, so the light turns good only through the operator's
    // confirmation, and the button goes away with it.
    if (facts.camerasLookRight) {
      row.state = HealthState::good;
      row.title = Words::camerasRight;
      row.sentence = Words::youLooked;
    } else {
      row.state = HealthState::look;
      row.title = Words::camerasQuestion;
      row.sentence = Words::onlyYouCanTell;
      row.action = Action::looksRight();
      row.actionTitle = Words::looksRight;
    }
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace Studio::SundayChecks
