#pragma once

#include <QList>
#include <QString>
#include <QWidget>

#include <functional>
#include <string>
#include <string_view>

namespace EndToEnd {

// The person at the application in a run of it: looks at the main window, presses its buttons
// by their names through QtTest and waits for what the application shows, Qt's events running
// meanwhile, up to a minute each (the machine may be busy). Says each milestone, and why it
// gives up, as a line on the standard error; the pictures it saves go in the suite's folder of
// the build's grabs, named after the run. Main thread only.
class Operator {
 public:
  Operator(QWidget& window, std::string_view suite, std::string_view run)
      : window_(window), suite_(suite), run_(run) {}

  static void say(std::string_view milestone);

  // Whether the condition held within a minute; says what was awaited when it did not.
  bool waitFor(const std::function<bool()>& condition, std::string_view what);

  // The window's visible widgets of that type (and name, when given). The views have no
  // meta-objects of their own, so the type is told by the language, not by Qt.
  template <class T = QWidget>
  QList<T*> shown(const QString& name = {}) const {
    QList<T*> found;
    for (QWidget* each : window_.findChildren<QWidget*>(name)) {
      auto* typed = dynamic_cast<T*>(each);
      if (typed != nullptr && each->isVisibleTo(&window_)) found.push_back(typed);
    }
    return found;
  }

  // Waits for the visible, enabled button of that name and clicks it.
  bool press(const QString& name);
  // Waits for the visible line of that name and types the text in place of what it holds.
  bool type(const QString& name, const QString& text);
  // Presses the key in the window, as the active one.
  void key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
  // Waits for the clip page of that id ("clips.screen." and the id) and for it to be `ready`
  // when that is given, then saves a picture of the window in that state and says the id.
  bool reach(std::string_view page, const std::function<bool()>& ready = {});
  // Presses Ctrl+Q in the window and, once the question it brings is up, saves a picture of it,
  // says "asked: " and the question, and presses the button of that title.
  bool quitAnswering(const QString& answer);
  // Saves a picture of the window, or of the widget, as the state.
  void grab(std::string_view state) const { grab(window_, state); }
  void grab(QWidget& widget, std::string_view state) const;

 private:
  QWidget& window_;
  const std::string suite_;
  const std::string run_;
};

}  // namespace EndToEnd
