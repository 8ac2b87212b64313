/*
 * Takes a first start of the application from sign-in to a service on air, by way of the terms,
 * the setup wizard, a screen source and the steps of This Sunday. One operator goes through the
 * stages in order, each picking up on the page the one before it left, and the first that returns
 * false ends the run. Along the way numbered grabs record the pages, and said lines report how far
 * the run got.
 */
#include "NewcomerRoadFirstStart.h"

#include <QAbstractButton>

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <regex>
#include <string>

#include "NewcomerRoadLooks.h"
#include "NewcomerRoadRoles.h"
#include "Platform/Files/ReadFile.h"
#include "QovVovividir/EndToEnd/Runs/AppOperator.h"
#include "QovVovividir/Kit/Text/OneLineText.h"

namespace NewcomerRoad {

namespace {

using EndToEnd::Operator;

// The address of the RTMP server the try-out started, from what it printed.
std::string rtmpAddress() {
  const char* log = std::getenv(tryOutLog);
  // An unset variable or a log that cannot be read counts as empty text, which matches nothing and
  // gives an empty address.
  const std::string printed = log != nullptr ? Platform::readWholeFile(log).value_or("") : "";
  // The match points into `printed`, which therefore has to be a named string that outlives it.
  // Group 1 is the address without its label.
  std::smatch found;
  const std::regex line(R"(custom destination: (rtmp://127\.0\.0\.1:[0-9]+/live))");
  return std::regex_search(printed, found, line) ? found[1].str() : "";
}

// True once the terms are accepted, or at once when the wizard shows without them. It does not
// wait for the wizard after accepting; answerWizard does that.
bool signIn(Operator& person) {
  if (!person.waitFor([&] { return !person.shown(QStringLiteral("signin.card")).isEmpty(); },
                      "the sign-in card")) {
    return false;
  }
  person.grab("01-sign-in");
  if (!person.press(QStringLiteral("signin.signIn")) ||
      !person.waitFor([&] { return !person.shown(QStringLiteral("signin.signedIn")).isEmpty(); },
                      "the signed-in card")) {
    return false;
  }
  person.grab("02-signed-in");
  Operator::say("signed-in card: " + wordsIn(person, QStringLiteral("signin.signedIn")));
  Operator::say("signed in");
  if (!person.press(QStringLiteral("signin.continue"))) return false;
  // The terms, when this user has not accepted them yet, with the usage reports declined.
  const auto past = [&] {
    return !person.shown(QStringLiteral("terms.card")).isEmpty() ||
           !person.shown(QStringLiteral("firstrun")).isEmpty();
  };
  if (!person.waitFor(past, "the terms or the wizard")) return false;
  if (person.shown(QStringLiteral("terms.card")).isEmpty()) return true;
  person.grab("03-terms");
  // Pressed only when checked, because a press toggles it: pressing an unchecked box would turn
  // the reports on. With no such button shown, the terms are accepted as they stand.
  const auto reports = person.shown<QAbstractButton>(QStringLiteral("terms.reports"));
  if (!reports.isEmpty() && reports.front()->isChecked() &&
      !person.press(QStringLiteral("terms.reports"))) {
    return false;
  }
  person.grab("04-terms-answered");
  return person.press(QStringLiteral("terms.accept"));
}

bool answerWizard(Operator& person) {
  if (!person.waitFor([&] { return !person.shown(QStringLiteral("firstrun")).isEmpty(); },
                      "the first-run wizard")) {
    return false;
  }
  person.grab("05-wizard");
  Operator::say("wizard");
  // The run has to find no camera: unless the note of the missing picture shows after this answer,
  // the stage fails.
  if (!person.press(QStringLiteral("firstrun.switching.one")) ||
      !shows(person, QStringLiteral("firstrun.picture.missing"))) {
    return false;
  }
  Operator::say("no camera: " + wordsIn(person, QStringLiteral("firstrun.picture.missing")));
  person.grab("06-one-camera");
  if (!person.press(QStringLiteral("firstrun.next")) ||
      !person.press(QStringLiteral("firstrun.sender.us")) ||
      !person.press(QStringLiteral("firstrun.destination.add")) ||
      !person.press(QStringLiteral("destination.kind.custom")) ||
      !person.type(QStringLiteral("destination.address"), QString::fromStdString(rtmpAddress())) ||
      !person.type(QStringLiteral("destination.key"),
                   QString::fromUtf8(streamKey.data(), streamKey.size()))) {
    return false;
  }
  // Grabs the window the sheet is in, once both fields are filled and before saving closes it.
  person.grab(*person.shown(QStringLiteral("destination.sheet")).front()->window(),
              "07-destination");
  // The wizard's Next is pressed only after the sheet has gone.
  if (!person.press(QStringLiteral("destination.save")) ||
      !person.waitFor([&] { return person.shown(QStringLiteral("destination.sheet")).isEmpty(); },
                      "the destination sheet to close")) {
    return false;
  }
  person.grab("08-destination-added");
  if (!person.press(QStringLiteral("firstrun.next")) ||
      !shows(person, QStringLiteral("firstrun.done"))) {
    return false;
  }
  person.grab("09-scenes");
  if (!person.press(QStringLiteral("firstrun.done"))) return false;
  Operator::say("set up");
  return true;
}

// The try-out's screen, from the sources page, on every scene.
bool addScreen(Operator& person) {
  if (!person.press(QStringLiteral("prepare.sources")) ||
      !person.press(QStringLiteral("sources.add")) ||
      !person.press(QStringLiteral("addsource.kind.screen")) ||
      !pressFirst(person, QStringLiteral("addsource.choice."))) {
    return false;
  }
  // Looks the window up afresh at each call through its Next button, so it may be called only
  // while that button shows.
  const auto adding = [&] {
    return person.shown(QStringLiteral("addsource.next")).front()->window();
  };
  person.grab(*adding(), "10-screen");
  // Next leads either to the choice of scenes or straight to the name, so the wait accepts both
  // and the choice is answered only if it shows.
  if (!person.press(QStringLiteral("addsource.next")) ||
      !person.waitFor(
          [&] {
            return !person.shown(QStringLiteral("pickscenes.all")).isEmpty() ||
                   !person.shown(QStringLiteral("addsource.name")).isEmpty();
          },
          "the scenes or the name")) {
    return false;
  }
  if (!person.shown(QStringLiteral("pickscenes.all")).isEmpty()) {
    if (!person.press(QStringLiteral("pickscenes.all"))) return false;
    person.grab(*adding(), "11-screen-scenes");
    if (!person.press(QStringLiteral("addsource.next"))) return false;
  }
  if (!shows(person, QStringLiteral("addsource.name"))) return false;
  person.grab(*adding(), "12-screen-named");
  // The same Next button serves each page of the adding, so its disappearance marks the end.
  if (!person.press(QStringLiteral("addsource.next")) ||
      !person.waitFor([&] { return person.shown(QStringLiteral("addsource.next")).isEmpty(); },
                      "the adding to end")) {
    return false;
  }
  if (!shows(person, QStringLiteral("sources"))) return false;
  person.grab("13-screen-added");
  Operator::say("screen added");
  return true;
}

// This Sunday step by step to its ready step, then Live.
bool getReady(Operator& person) {
  if (!person.press(QStringLiteral("prepare.thisSunday"))) return false;
  // Empty when no step shows, which the loop's wait takes as not ready yet.
  const auto title = [&] {
    const auto titles =
        person.shown<QovVovividir::OneLineText>(QStringLiteral("sunday.step.title"));
    return titles.isEmpty() ? QString() : titles.front()->text();
  };
  // The check tries the destination, holding a publication for a few seconds: the person waits
  // for its answer, as the step asks.
  const auto testing = [&] {
    const auto lines = person.shown<QovVovividir::OneLineText>();
    return std::any_of(lines.begin(), lines.end(), [](const QovVovividir::OneLineText* line) {
      return line->text().startsWith(QStringLiteral("Testing "));
    });
  };
  // Each round grabs one step and presses Next, until the step that offers to open Live. If that
  // is the third, rounds 1 and 2 press Next and round 3 grabs "14-sunday-step-3" and leaves the
  // loop. An eleventh round gives up, so steps that never reach Live cannot keep the run going for
  // ever.
  for (int step = 1;; ++step) {
    const bool shown = person.waitFor(
        [&] {
          return !title().isEmpty() && !testing() &&
                 (!person.shown(QStringLiteral("sunday.next")).isEmpty() ||
                  !person.shown(QStringLiteral("sunday.openlive")).isEmpty());
        },
        "a step of This Sunday, tested");
    if (!shown || step > 10) return false;
    // Kept from before the press, so that the next round cannot take the old step for the new one.
    // A title that is briefly empty also counts as changed; the wait at the top of the loop then
    // holds until a step shows.
    const QString was = title();
    person.grab("14-sunday-step-" + std::to_string(step));
    if (!person.shown(QStringLiteral("sunday.openlive")).isEmpty()) break;
    if (!person.press(QStringLiteral("sunday.next")) ||
        !person.waitFor([&] { return title() != was; }, "the next step of This Sunday")) {
      return false;
    }
  }
  Operator::say("ready");
  return person.press(QStringLiteral("sunday.openlive"));
}

// The scene is put on Live before the service starts: 1 chooses it for Next, then Space takes it.
// The keys give no answer to check here; the stage succeeds when the End button shows.
bool goLive(Operator& person) {
  person.key(Qt::Key_1);
  person.key(Qt::Key_Space);
  person.grab("15-live");
  if (!person.press(QStringLiteral("toolbar.golive")) ||
      !shows(person, QStringLiteral("golive.go"))) {
    return false;
  }
  person.grab(*person.shown(QStringLiteral("golive.go")).front()->window(), "16-go-live");
  if (!person.press(QStringLiteral("golive.go")) ||
      !person.waitFor([&] { return !person.shown(QStringLiteral("toolbar.end")).isEmpty(); },
                      "the service on air")) {
    return false;
  }
  person.grab("17-on-air");
  Operator::say("live");
  return true;
}

}  // namespace

// The process id is said before the first stage, so it is known even when sign-in fails.
bool firstStart(QovVovividir::Shell& shell) {
  Operator person(shell.window(), grabs, "first");
  Operator::say("pid: " + std::to_string(getpid()));
  Operator::say("started");
  return signIn(person) && answerWizard(person) && addScreen(person) && getReady(person) &&
         goLive(person);
}

}  // namespace NewcomerRoad
