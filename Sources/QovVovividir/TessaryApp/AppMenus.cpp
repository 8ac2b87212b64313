/*
 * Fills the menu bar with the program's menu, the given Church menu and Help, in that order. Each
 * command's click goes to a function the caller supplied in the actions, and the update item's
 * enabled state follows one of them.
 */
#include "QovVovividir/TessaryApp/AppMenus.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

#include <utility>

#include "SupportKit/AppVersion.h"

namespace QovVovividir {

namespace {

// The object name is a stable handle for finding the action, apart from its visible title. With
// the menu as the connection's context, the connection ends when the menu is destroyed.
QAction* item(QMenu& menu, const char* name, const QString& title, std::function<void()> act) {
  QAction* action = menu.addAction(title);
  action->setObjectName(name);
  QObject::connect(action, &QAction::triggered, &menu, [act = std::move(act)] { act(); });
  return action;
}

}  // namespace

// The bar becomes the parent and deletes this object with itself, so it must be created on the
// heap.
AppMenus::AppMenus(QMenuBar& bar, QMenu& church, Platform::MainQueue& main, Actions actions)
    : QObject(&bar), actions_(std::move(actions)) {
  QMenu* app = bar.addMenu("Tessary");
  app->setObjectName("menu.app");
  item(*app, "app.about", "About Tessary", [this] { actions_.about(); });
  checkForUpdates_ = item(*app, "app.checkForUpdates", QString::fromUtf8("Check for Updates\u2026"),
                          [this] { actions_.checkForUpdates(); });
  app->addSeparator();
  QAction* settings = item(*app, "app.settings", QString::fromUtf8("Settings\u2026"),
                           [this] { actions_.settings(); });
  // Desktops here have no standard key for an app's settings (Qt's is empty); Ctrl+, is the
  // one their apps share.
  settings->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Comma));
  app->addSeparator();
  QAction* quit = item(*app, "app.quit", "Quit Tessary", [this] { actions_.quit(); });
  quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
  quit->setMenuRole(QAction::QuitRole);

  // QMenuBar does not take ownership of a menu added this way, so the Church menu stays the
  // caller's.
  bar.addMenu(&church);

  QMenu* help = bar.addMenu("Help");
  help->setObjectName("menu.help");
  help->addSeparator();
  QAction* version =
      help->addAction(QString::fromStdString(SupportKit::AppVersion::running().line()));
  version->setObjectName("help.version");
  version->setEnabled(false);

  // This comes after the update item was made, because the followed function uses
  // checkForUpdates_.
  observations_.follow(main,
                       [this] { checkForUpdates_->setEnabled(actions_.canCheckForUpdates()); });
}

}  // namespace QovVovividir
