#pragma once

#include <QApplication>
#include <QString>
#include <QWidget>

namespace ViewTests {

// The window of that class up now, with that object name when one is given; null when none is.
// Dialogs opened with open() are windows of their own, found here rather than in their parent.
template <class Window>
Window* shownWindow(const char* name = nullptr) {
  for (QWidget* each : QApplication::topLevelWidgets()) {
    auto* window = qobject_cast<Window*>(each);
    if (window == nullptr || !window->isVisible()) continue;
    if (name == nullptr || window->objectName() == QString::fromLatin1(name)) return window;
  }
  return nullptr;
}

}  // namespace ViewTests
