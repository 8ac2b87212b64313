/*
 * Drives the shell's window through sending a clip: one function gets as far as the sending page
 * and quits there, the other starts from an interrupted sending and carries it on to the end. Both
 * press and wait for widgets by identifier, and the first step that fails makes them return false
 * with the later steps left undone.
 */
#include "ClipQuitRuns.h"

#include <string>

#include "ClipQuitOperator.h"
#include "ClipQuitRoles.h"
#include "QovVovividir/After/Chip.h"

namespace ClipQuit {

bool quitWhileSending(QovVovividir::Shell& shell, const std::filesystem::path& word) {
  Operator person(shell.window(), "quitting");
  const QString card =
      QStringLiteral("clips.card.") + QString::fromUtf8(serviceID.data(), serviceID.size());
  // The last wait holds the run on the sending page until the file `word` exists, so whoever
  // creates it decides when the quit comes. The comma drops the grab's result: only the quit's
  // answer counts.
  return person.press(QStringLiteral("toolbar.after")) && person.reach("welcome") &&
         person.press(QStringLiteral("clips.start")) && person.reach("choose") &&
         person.press(card) && person.press(QStringLiteral("clips.next")) && person.reach("trim") &&
         person.waitFor([&] { return !person.shown(QStringLiteral("clips.found")).isEmpty(); },
                        "the sermon found in the service's log") &&
         person.press(QStringLiteral("clips.next")) && person.reach("check") &&
         person.press(QStringLiteral("clips.send")) && person.reach("sending") &&
         person.waitFor([&] { return std::filesystem::exists(word); }, "the word to quit") &&
         (person.grab("sending-held"), person.quitAnswering(QStringLiteral("Quit")));
}

bool carryOn(QovVovividir::Shell& shell) {
  Operator person(shell.window(), "carrying-on");
  if (!person.press(QStringLiteral("toolbar.after")) || !person.reach("interrupted")) return false;
  QString share;
  const bool read = person.waitFor(
      [&] {
        // Matched by its ending, so "40% sent" counts at whatever share it stands. The text is
        // kept while the condition is tested, so the one reported below is the one that ended the
        // wait.
        for (const QovVovividir::Chip* chip : person.shown<QovVovividir::Chip>()) {
          if (chip->accessibleName().endsWith(QStringLiteral("% sent")))
            share = chip->accessibleName();
        }
        return !share.isEmpty();
      },
      "the chip of the share sent");
  if (!read) return false;
  Operator::say("chip: " + share.toStdString());
  return person.press(QStringLiteral("clips.carryon")) && person.reach("done");
}

}  // namespace ClipQuit
