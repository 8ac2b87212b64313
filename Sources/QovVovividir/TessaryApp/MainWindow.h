#pragma once

#include <functional>

#include <QMainWindow>

namespace QovVovividir {

// The program's one main window, "main": its frame, its minimum size, and its close button, which
// quits the program and so asks first what quitting asks.
class MainWindow : public QMainWindow {
 public:
  static constexpr int defaultWidth = 1440;
  static constexpr int defaultHeight = 900;
  static constexpr int minimumWidth = 1200;
  static constexpr int minimumHeight = 760;

  // `mayQuit` answers whether the program may end now, having shut the studio down when it may;
  // `end` then ends it.
  MainWindow(std::function<bool()> mayQuit, std::function<void()> end, QWidget* parent = nullptr);

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  std::function<bool()> mayQuit_;
  std::function<void()> end_;
};

}  // namespace QovVovividir
