#pragma once

#include <QApplication>
#include <QImage>
#include <QMenu>
#include <QPalette>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <QWidget>

#include <functional>
#include <vector>
#include <string_view>

#include "QovVovividir/Components/Theme.h"
#include "QovVovividir/Support/Grabs.h"

namespace RowTests {

// A window of the canvas colour holding rows one under another at a given width, as a list
// shows them; its pictures go to grabs/Rows/.
class RowStage : public QWidget {
 public:
  explicit RowStage(int width = 720) {
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QovVovividir::Theme::canvas());
    setPalette(colours);
    setFixedWidth(width);
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(10, 10, 10, 10);
    column_->setSpacing(8);
  }

  // The pointer leaves the window with it, so the next stage starts with nothing under it.
  ~RowStage() override {
    if (isVisible()) QTest::mouseMove(this, QPoint(-40, -40));
    QApplication::processEvents();
  }
  RowStage(const RowStage&) = delete;
  RowStage& operator=(const RowStage&) = delete;

  template <class Row>
  Row* add(Row* row) {
    column_->addWidget(row);
    return row;
  }

  // Shown with the pointer on its margin, away from every row.
  void present() {
    show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(this));
    QTest::mouseMove(this, QPoint(2, 2));
    QApplication::processEvents();
  }

  QImage grab(std::string_view state) {
    const auto file = ViewTests::saveGrab(*this, "Rows", state);
    return QImage(QString::fromStdString(file.string())).convertToFormat(QImage::Format_RGB32);
  }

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
