/*
 * Drives the application's window with synthetic mouse and key events and reports progress as
 * lines on stderr. Pressing, typing and reaching a page look their widget up inside waitFor, which
 * keeps the event loop running until the condition holds or time runs out. A wait that runs out
 * leaves a picture and a failure line and returns false, so callers can chain steps with && and
 * stop at the first that fails.
 */
#include "AppOperator.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <string>

#include "QovVovividir/EndToEnd/Milestones.h"
#include "QovVovividir/Support/Grabs.h"

namespace EndToEnd {

namespace {

// The limit of one wait, not of a run: two steps in a row may take up to two minutes.
constexpr int waitMilliseconds = 60'000;

}  // namespace

void Operator::say(std::string_view milestone) {
  // A string_view need not end in a null, so the lengths are passed as precisions.
  std::fprintf(stderr, "%.*s%.*s\n", static_cast<int>(said.size()), said.data(),
               static_cast<int>(milestone.size()), milestone.data());
  std::fflush(stderr);
}

bool Operator::waitFor(const std::function<bool()>& condition, std::string_view what) {
  // The condition is called again and again between events, so it must bear repeating.
  if (QTest::qWaitFor(condition, waitMilliseconds)) return true;
  grab(window_, "gave-up");
  say(std::string(failed) + "waiting for " + std::string(what));
  return false;
}

bool Operator::press(const QString& name) {
  QAbstractButton* button = nullptr;
  const bool found = waitFor(
      [&] {
        const QList<QAbstractButton*> buttons = shown<QAbstractButton>(name);
        // Only the first shown button of that name counts; while it is disabled the wait goes on.
        button = buttons.isEmpty() || !buttons.front()->isEnabled() ? nullptr : buttons.front();
        return button != nullptr;
      },
      "the button " + name.toStdString());
  if (found) QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  return found;
}

bool Operator::type(const QString& name, const QString& text) {
  QLineEdit* line = nullptr;
  const bool found = waitFor(
      [&] {
        const QList<QLineEdit*> lines = shown<QLineEdit>(name);
        line = lines.isEmpty() ? nullptr : lines.front();
        return line != nullptr;
      },
      "the line " + name.toStdString());
  if (!found) return false;
  line->setFocus();
  // Selecting everything before Backspace empties the line, so the text replaces what was there.
  line->selectAll();
  QTest::keyClick(line, Qt::Key_Backspace);
  QTest::keyClicks(line, text);
  return true;
}

void Operator::key(Qt::Key key, Qt::KeyboardModifiers modifiers) {
  // On a display with no window manager the window becomes active only when asked to, and
  // shortcuts go only to the active window.
  window_.activateWindow();
  QApplication::setActiveWindow(&window_);
  if (!QTest::qWaitForWindowActive(&window_, waitMilliseconds)) {
    say(std::string(failed) + "the window did not become active");
  }
  QTest::keyClick(&window_, key, modifiers);
}

bool Operator::reach(std::string_view page, const std::function<bool()>& ready) {
  const QString name =
      QStringLiteral("clips.screen.") + QString::fromUtf8(page.data(), page.size());
  // An empty ready means that showing the page is enough.
  const bool shows = waitFor([&] { return !shown(name).isEmpty() && (!ready || ready()); },
                             "the page " + name.toStdString());
  if (!shows) return false;
  grab(window_, page);
  say(page);
  return true;
}

bool Operator::quitAnswering(const QString& answer) {
  // The question is modal: Ctrl+Q returns only once it is answered, so it is looked for and
  // answered from within its own loop.
  bool asked = false;
  bool answered = false;
  QTimer look;
  look.setInterval(10);
  QObject::connect(&look, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // Ticks before the question opens find no box; once asked is set, later ticks leave it alone.
    if (box == nullptr || asked) return;
    asked = true;
    grab(*box, "quit-question");
    say("asked: " + box->text().toStdString());
    auto* button = box->findChild<QPushButton*>(QStringLiteral("alert.") + answer);
    if (button == nullptr) {
      // Closing the box ends its modal loop; otherwise the key click below would not return.
      box->reject();
      return;
    }
    answered = true;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
  });
  look.start();
  QApplication::setActiveWindow(&window_);
  QTest::keyClick(&window_, Qt::Key_Q, Qt::ControlModifier);
  if (!asked) say(std::string(failed) + "no question on quitting");
  if (asked && !answered) say(std::string(failed) + "no button " + answer.toStdString());
  return answered;
}

void Operator::grab(QWidget& widget, std::string_view state) const {
  // A run_ of "again" with the state "05-ended" gives "again-05-ended".
  ViewTests::saveGrab(widget, suite_, run_ + "-" + std::string(state));
}

}  // namespace EndToEnd
