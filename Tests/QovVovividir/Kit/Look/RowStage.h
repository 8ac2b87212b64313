#pragma once

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>
#include <string_view>

#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Support/CanvasStage.h"
#include "QovVovividir/Support/Grabs.h"

namespace RowTests {

// Rows one under another at a given width on the canvas colour, as a list shows them; its
// pictures go to grabs/Rows/.
class RowStage : public ViewTests::CanvasStage {
 public:
  explicit RowStage(int width = 720) : column_(new QVBoxLayout(this)) {
    setFixedWidth(width);
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(8);
  }

  template <class Row>
  Row* add(Row* row) {
    column_->addWidget(row);
    return row;
  }

  QImage grab(std::string_view state) { return ViewTests::savedGrab(*this, "Rows", state); }

 private:
  QVBoxLayout* column_;
};

// Runs `inspect` on the pop-up menu that `open` opens, then closes the menu; false when no
// menu opened. `open` may block in the menu's own loop (a tool button's instant menu does).
inline bool withMenu(const std::function<void()>& open, const std::function<void(QMenu&)>& inspect) {
  bool opened = false;
  QTimer::singleShot(0, [&] {
    if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
      opened = true;
      inspect(*menu);
      menu->close();
    }
  });
  open();
  QApplication::processEvents();
  if (auto* left = QApplication::activePopupWidget()) left->close();
  return opened;
}

// The menu's items' titles as shown, separators as "-".
inline QStringList titles(const QMenu& menu) {
  QStringList found;
  for (const QAction* item : menu.actions()) found << (item->isSeparator() ? "-" : item->text());
  return found;
}

// The widgets of that class under `widget`. The kit's classes declare no meta-object of their
// own, so `findChildren` would take any widget for them: the class is checked by `dynamic_cast`.
template <class Child>
std::vector<Child*> childrenOf(const QWidget& widget) {
  std::vector<Child*> found;
  for (QWidget* each : widget.findChildren<QWidget*>()) {
    if (auto* child = dynamic_cast<Child*>(each)) found.push_back(child);
  }
  return found;
}

// The widget of that class and object name under `widget`; none when there is none.
template <class Child>
Child* childNamed(const QWidget& widget, const QString& name) {
  for (Child* each : childrenOf<Child>(widget)) {
    if (each->objectName() == name) return each;
  }
  return nullptr;
}

// A left click at a point of the widget, pressed and released there.
inline void click(QWidget& widget, QPoint point) {
  QTest::mouseClick(&widget, Qt::LeftButton, Qt::NoModifier, point);
  QApplication::processEvents();
}

}  // namespace RowTests
