#include "NewcomerRoadStartAgain.h"

#include <QLabel>
#include <QTest>

#include <unistd.h>

#include <algorithm>
#include <optional>
#include <string>

#include "NewcomerRoadLooks.h"
#include "NewcomerRoadRoles.h"
#include "NewcomerRoadSermon.h"
#include "QovVovividir/EndToEnd/Runs/AppOperator.h"
#include "QovVovividir/Kit/Controls/HoldToEndButton.h"

namespace NewcomerRoad {

namespace {

using EndToEnd::Operator;
using QovVovividir::HoldToEndButton;

bool carryOn(Operator& person) {
  if (!shows(person, QStringLiteral("carryon.carryon"))) return false;
  person.grab("01-carry-on-offer");
  Operator::say("carry-on offer: " + wordsIn(person, QStringLiteral("carryon")));
  if (!person.press(QStringLiteral("carryon.carryon")) ||
      !person.waitFor(
          [&] {
            return person.shown(QStringLiteral("carryon")).isEmpty() &&
                   !person.shown(QStringLiteral("toolbar.end")).isEmpty();
          },
          "the service on air again")) {
    return false;
  }
  person.grab("02-carried-on");
  Operator::say("carried on");
  return true;
}

// The PIN the tech lead sets for the Volunteer view.
const QString pin = QStringLiteral("2468");

// The first shown hold-to-end button; null when none shows.
HoldToEndButton* endButton(const Operator& person) {
  const QList<HoldToEndButton*> buttons = person.shown<HoldToEndButton>();
  return buttons.isEmpty() ? nullptr : buttons.front();
}

// The seconds the toolbar says the service has recorded ("REC 00:01:05"); none when it records
// nothing.
std::optional<int> recorded(const Operator& person) {
  for (const QLabel* label : person.shown<QLabel>()) {
    const QStringList clock = label->text().section(QLatin1Char(' '), 1).split(QLatin1Char(':'));
    if (!label->text().startsWith(QStringLiteral("REC ")) || clock.size() != 3) continue;
    return clock[0].toInt() * 3600 + clock[1].toInt() * 60 + clock[2].toInt();
  }
  return std::nullopt;
}

// Locks the Volunteer view behind a PIN, holds its end button down until the service ends, and
// unlocks the full screen again.
bool holdToEnd(Operator& person) {
  // On air long enough since carried on that a trim leaves some of it out.
  const std::optional<int> carriedOnAt = recorded(person);
  if (!carriedOnAt ||
      !person.waitFor([&] { return recorded(person).value_or(0) >= *carriedOnAt + 12; },
                      "12 more seconds recorded") ||
      !person.press(QStringLiteral("toolbar.volunteer")) ||
      !person.type(QStringLiteral("pin.field"), pin)) {
    return false;
  }
  person.grab(*person.shown(QStringLiteral("pin.confirm")).front()->window(), "03-pin");
  HoldToEndButton* end = nullptr;
  if (!person.press(QStringLiteral("pin.confirm")) || !person.waitFor(
                                                          [&] {
                                                            end = endButton(person);
                                                            return end != nullptr &&
                                                                   end->isEnabled();
                                                          },
                                                          "the hold-to-end button")) {
    return false;
  }
  person.grab("04-volunteer");
  QTest::mousePress(end, Qt::LeftButton, {}, end->rect().center());
  const bool ended =
      person.waitFor([&] { return !person.shown(QStringLiteral("volunteer.golive")).isEmpty(); },
                     "the service to end while the button is held");
  // Let go of the button where it still shows.
  if (HoldToEndButton* held = endButton(person)) {
    QTest::mouseRelease(held, Qt::LeftButton, {}, held->rect().center());
  }
  if (!ended) return false;
  person.grab("05-ended");
  Operator::say("ended");
  const auto notRecording = [&] {
    const QList<QLabel*> labels = person.shown<QLabel>();
    return std::any_of(labels.begin(), labels.end(), [](const QLabel* label) {
      return label->text() == QStringLiteral("Not recording");
    });
  };
  return person.press(QStringLiteral("volunteer.leave")) &&
         person.type(QStringLiteral("pin.field"), pin) &&
         person.press(QStringLiteral("pin.confirm")) &&
         person.waitFor([&] { return person.shown(QStringLiteral("volunteer")).isEmpty(); },
                        "the full screen") &&
         person.waitFor(notRecording, "the recording to stop with the service");
}

// The service's recording on After's recordings page, and how the service went.
bool lookAtTheRecording(Operator& person) {
  if (!person.press(QStringLiteral("toolbar.after")) ||
      !person.press(QStringLiteral("after.page.recordings")) ||
      !pressFirst(person, QStringLiteral("recordings.service.")) ||
      !shows(person, QStringLiteral("recordings.log"))) {
    return false;
  }
  // The page lists the recording at once and summarises its log after.
  const auto summarised = [&] {
    return !wordsIn(person, QStringLiteral("recordings.log")).starts_with("No log");
  };
  if (!person.waitFor(summarised, "the service's log summarised")) return false;
  person.grab("06-recording");
  for (const QWidget* row : person.shown()) {
    if (row->objectName().startsWith(QStringLiteral("recordings.service."))) {
      Operator::say("recording: " + wordsIn(person, row->objectName()));
    }
  }
  Operator::say("health: " + wordsIn(person, QStringLiteral("recordings.log")));
  return true;
}

}  // namespace

bool startAgain(QovVovividir::Shell& shell) {
  Operator person(shell.window(), grabs, "again");
  Operator::say("pid: " + std::to_string(getpid()));
  Operator::say("started again");
  if (!carryOn(person) || !holdToEnd(person) || !lookAtTheRecording(person) ||
      !sendTheSermon(person)) {
    return false;
  }
  Operator::say("quitting");
  return person.quitAnswering(QStringLiteral("Quit"));
}

}  // namespace NewcomerRoad
