/*
 * Drives the application's window step by step as a person would, each script a chain that stops
 * with false at the first press, page or wait that fails. The two scripts share nothing in memory:
 * the second relies on the pending upload that the first left on disk when it quit.
 */
#include "ClipQuitRuns.h"

#include <string>

#include "ClipQuitRoles.h"
#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/EndToEnd/Runs/AppOperator.h"

namespace ClipQuit {

using EndToEnd::Operator;

namespace {

QString named(std::string_view prefix, std::string_view name) {
  // The sizes go along because a string_view need not end in a null character.
  return QString::fromUtf8(prefix.data(), prefix.size()) +
         QString::fromUtf8(name.data(), name.size());
}

}  // namespace

bool quitWhileSending(QovVovividir::Shell& shell, const std::filesystem::path& word) {
  Operator person(shell.window(), grabs, "quitting");
  // Next is pressed on the trim page only once the found label shows, since the test expects the
  // suggested range, 6 to 206 s, in the saved upload.
  const auto found = [&] { return !person.shown(QStringLiteral("clips.found")).isEmpty(); };
  const bool sending = person.press(QStringLiteral("toolbar.after")) && person.reach("welcome") &&
                       person.press(QStringLiteral("clips.start")) && person.reach("choose") &&
                       person.press(named("clips.card.", serviceID)) &&
                       person.press(QStringLiteral("clips.next")) && person.reach("trim", found) &&
                       person.press(QStringLiteral("clips.next")) && person.reach("check") &&
                       person.press(QStringLiteral("clips.send")) && person.reach("sending");
  if (!sending ||
      !person.waitFor([&] { return std::filesystem::exists(word); }, "the word to quit")) {
    return false;
  }
  person.grab("sending-held");
  return person.quitAnswering(QStringLiteral("Quit"));
}

bool carryOn(QovVovividir::Shell& shell) {
  Operator person(shell.window(), grabs, "carrying-on");
  // Read once the board has found the service the sermon was cut from.
  QString story;
  QString share;
  // Each call overwrites both strings, so the ones said below come from the check that held.
  const auto read = [&] {
    const auto stories = person.shown(QStringLiteral("clips.story"));
    story = stories.isEmpty() ? QString() : stories.front()->accessibleName();
    const auto chips = person.shown<QovVovividir::Chip>(QStringLiteral("clips.sent"));
    share = chips.isEmpty() ? QString() : chips.front()->accessibleName();
    return story.startsWith(named("The sermon from ", serviceName) + QStringLiteral(", ")) &&
           !share.isEmpty();
  };
  if (!person.press(QStringLiteral("toolbar.after")) || !person.reach("interrupted", read)) {
    return false;
  }
  // The story goes before the chip: the test waits for the chip's line, then searches the output
  // for the story without waiting.
  Operator::say("story: " + story.toStdString());
  Operator::say("chip: " + share.toStdString());
  return person.press(QStringLiteral("clips.carryon")) && person.reach("done");
}

}  // namespace ClipQuit
