#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/MainQueue.h"
#include "QovVovividir/Kit/Marks/Observations.h"
#include "QovVovividir/Live/Window/LiveModel.h"
#include "QovVovividir/Prepare/Page/PreparePage.h"

class QAction;
class QActionGroup;
class QMenu;

namespace QovVovividir {

// The "Church" menu of the main window's menu bar: the three screens on Ctrl+1 to Ctrl+3, the
// content library on Ctrl+L, the choice among the user's churches, who is signed in and
// "Sign Out". While the volunteer lock is on, everything but the Live screen is out of reach;
// while a service is live, the church stays as it is.
//
// The owner adds `menu()` to the main window's menu bar (`menuBar()->addMenu(menu())`): the
// shortcuts are window shortcuts, alive whenever that window is active, open menu or not. The
// menu follows the session's identity by itself; the owner calls `rebuild()` whenever the
// studio, its lock or its live state changes, so that a disabled item's shortcut is dead at
// once. Items are kept and changed in place rather than made anew, so rebuilding while the menu
// is open, or from inside one of its own items, is safe. Main queue only.
class ChurchMenu {
 public:
  using Show = std::function<void(LiveModel::Screen, std::optional<PreparePage>)>;

  // What the menu asks of the application and what its items do.
  struct Commands {
    // The open studio's service is live now; asked at each rebuild and again when a church is
    // chosen.
    std::function<bool()> isOnAir;
    // The open studio's volunteer lock is on; asked at each rebuild.
    std::function<bool()> isLocked;
    std::function<void()> signOut;
    // Switches the main window to the screen and, when given, the Prepare screen's page.
    Show show;
    // Raises and activates the main window, before `show`.
    std::function<void()> bringForward;
  };

  ChurchMenu(Platform::MainQueue& main, Pellora::SessionModel& session, Commands commands);
  ~ChurchMenu();
  ChurchMenu(const ChurchMenu&) = delete;
  ChurchMenu& operator=(const ChurchMenu&) = delete;

  // Owned by the menu object; a menu bar it is added to only shows it.
  QMenu* menu() const { return menu_.get(); }

  // Reads the identity, the lock and the live state again and sets every item to match.
  void rebuild();

 private:
  void showScreen(LiveModel::Screen screen, std::optional<PreparePage> page);
  void pick(QAction* choice);
  void setChurches(const Pellora::Identity* identity, bool enabled);

  Pellora::SessionModel& session_;
  const Commands commands_;
  std::unique_ptr<QMenu> menu_;
  QAction* notSignedIn_;
  std::array<QAction*, 3> screens_;
  QAction* library_;
  QMenu* picker_;
  QActionGroup* picks_;
  std::vector<QAction*> churchActions_;
  QAction* email_;
  QAction* signOut_;
  std::vector<QAction*> separators_;
  Observations observations_;
};

}  // namespace QovVovividir
