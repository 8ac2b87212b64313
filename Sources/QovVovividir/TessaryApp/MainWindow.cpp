#include "QovVovividir/TessaryApp/MainWindow.h"

#include <QCloseEvent>

#include <utility>

namespace QovVovividir {

MainWindow::MainWindow(std::function<bool()> mayQuit, std::function<void()> end, QWidget* parent)
    : QMainWindow(parent), mayQuit_(std::move(mayQuit)), end_(std::move(end)) {
  setObjectName("main");
  setWindowTitle("Tessary");
  setMinimumSize(minimumWidth, minimumHeight);
  resize(defaultWidth, defaultHeight);
}

void MainWindow::closeEvent(QCloseEvent* event) {
  if (!mayQuit_()) {
    event->ignore();
    return;
  }
  event->accept();
  // The Settings window may still be open; closing the main window ends the program.
  end_();
}

}  // namespace QovVovividir
