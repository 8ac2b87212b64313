#pragma once

#include <functional>

#include <QObject>

#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"

class QAction;
class QMenu;
class QMenuBar;

namespace QovVovividir {

// The program's own menus around the Church menu: "Tessary" first (About, "Check for Updates…",
// "Settings…", Quit: this desktop has no application menu of its own), then the Church menu,
// then Help, which ends with a divider and the running version's line.
class AppMenus : public QObject {
 public:
  struct Actions {
    std::function<void()> about;
    // Offered while this holds; it is followed, so the item turns off as soon as the studio
    // turns busy.
    std::function<bool()> canCheckForUpdates;
    std::function<void()> checkForUpdates;
    std::function<void()> settings;
    std::function<void()> quit;
  };

  AppMenus(QMenuBar& bar, QMenu& church, Platform::MainQueue& main, Actions actions);

  QAction* checkForUpdates() const { return checkForUpdates_; }

 private:
  Actions actions_;
  QAction* checkForUpdates_;
  Observations observations_;
};

}  // namespace QovVovividir
