/*
 * Builds a ChurchMenu over a real session and compares what it shows and does with the sign-in,
 * the volunteer lock and the live service. The fixture's start() saves an identity, makes the
 * session and then the menu, while the menu's commands write to a list of calls. Tests read the
 * whole menu as one line of text through seen(), or reach single items by object name. The lock
 * and live flags are plain variables, so after changing one a test calls rebuild() or triggers an
 * item to make the menu look again.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pellora/Account.h"
#include "Pellora/MemorySessionStore.h"
#include "Pellora/SessionModel.h"
#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Http/CurlHttpSession.h"
#include "QovVovividir/Account/ChurchMenu.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/TemporaryFolder.h"

namespace {

using Pellora::Identity;
using QovVovividir::ChurchMenu;
using QovVovividir::LiveModel;
using QovVovividir::PreparePage;

// The second church is the chosen one, so a menu that simply marked the first would be caught.
const Identity twoChurches{"u1", "ann@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, "c2"};
const Identity oneChurch{"u1", "ann@example.org", {{"c1", "Grace"}}, "c1"};
// In Qt menu text "&" marks a mnemonic and a tab starts the shortcut column, so names holding them
// need care. The table below expects the "&" kept and the tab shown as a space.
const Identity oddNames{
    "u1", "a&b@example.org", {{"c1", "St. Mary & St. John"}, {"c2", "Hope\tHill"}}, "c1"};

// What a person sees in the menu, top to bottom: disabled items start with "-", check marks
// are "[x]" and "[ ]", a shortcut follows "^", a submenu's items are in braces. Hidden items
// are left out, as the menu leaves them out.
std::string seen(const QMenu& menu) {
  std::string text;
  for (QAction* action : menu.actions()) {
    if (!action->isVisible()) continue;
    // The bar goes before an item, not after it, and hidden items are skipped earlier, so none is
    // left hanging at either end.
    if (!text.empty()) text += " | ";
    if (action->isSeparator()) {
      text += "---";
      continue;
    }
    if (!action->isEnabled()) text += "-";
    if (action->isCheckable()) text += action->isChecked() ? "[x] " : "[ ] ";
    // Unless it is set on its own, iconText() is the action's text with the mnemonic markers taken
    // out, so a doubled "&&" reads as a single "&".
    text += action->iconText().toStdString();
    if (!action->shortcut().isEmpty()) {
      text += " ^" + action->shortcut().toString(QKeySequence::PortableText).toStdString();
    }
    // The submenu is read by the same function, which gives for example "Church{[ ] Grace | [x]
    // Hope}".
    if (const QMenu* submenu = QMenu::menuInAction(action)) text += "{" + seen(*submenu) + "}";
  }
  return text;
}

// A real session over an identity file in a temporary folder, with an account whose calls
// never run: nothing here asks the hosted service.
struct ChurchMenuTest : ::testing::Test {
  TestSupport::TemporaryFolder folder;
  Platform::ManualMainQueue main;
  Platform::ManualMainQueue unusedWorker;
  Pellora::IdentityStore identities{folder / "Tessary/identity.json",
                                    folder / "Qov Vovividir/identity.json"};
  std::shared_ptr<Pellora::Account> account = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig({}, {}), std::make_shared<Pellora::MemorySessionStore>(),
      std::make_shared<Platform::CurlHttpSession>());
  // Declared before the menu that is built over it: members are destroyed in reverse order, so the
  // menu goes first.
  std::unique_ptr<Pellora::SessionModel> session;
  std::unique_ptr<ChurchMenu> church;
  // The menu gets these two through lambdas that read them at the moment it asks, so a test can
  // change them after start().
  bool locked = false;
  bool live = false;
  std::vector<std::string> calls;

  void start(const std::optional<Identity>& identity) {
    // Saving comes before the session is made, so the session finds the identity on disk. With no
    // identity the file is left as it is, and a test that wants a signed-out start after a
    // signed-in one must remove it.
    if (identity) identities.save(*identity);
    session = std::make_unique<Pellora::SessionModel>(main, unusedWorker, account, identities);
    church = std::make_unique<ChurchMenu>(
        main, *session,
        ChurchMenu::Commands{[this] { return live; }, [this] { return locked; },
                             [this] {
                               calls.push_back("sign out");
                               session->signOut();
                             },
                             [this](LiveModel::Screen screen, std::optional<PreparePage> page) {
                               // Writes the screen's title and, if there is a page, its name:
                               // "show Live" without one, "show Prepare library" for Ctrl+L.
                               calls.push_back(
                                   "show " + std::string(LiveModel::title(screen)) +
                                   (page ? " " + std::string(QovVovividir::name(*page)) : ""));
                             },
                             [this] { calls.push_back("forward"); }});
    main.runUntilIdle();
  }

  QMenu& menu() const { return *church->menu(); }
  QAction* item(const char* identifier) const {
    // findChild() looks through all descendants, so the churches inside the submenu are found as
    // well.
    auto* found = menu().findChild<QAction*>(identifier);
    EXPECT_NE(found, nullptr) << identifier;
    return found;
  }
  // Runs the main queue and Qt's events, items the menu let go of deleted.
  void settle() {
    main.runUntilIdle();
    QApplication::processEvents();
    // Called outside a running event loop, processEvents() leaves deferred deletions waiting.
    // Without this line, items already let go could still turn up in findChild().
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
};

TEST_F(ChurchMenuTest, ItemsFollowTheSignInTheLockAndTheLiveService) {
  const std::string screensOpen =
      "Prepare ^Ctrl+1 | Live ^Ctrl+2 | After ^Ctrl+3 | Brevane Content ^Ctrl+L | --- | ";
  // Only the Live screen stays within reach.
  const std::string lockedOut =
      "-Prepare ^Ctrl+1 | Live ^Ctrl+2 | -After ^Ctrl+3 | -Brevane Content ^Ctrl+L | --- | "
      "-Church{-[ ] Grace | -[x] Hope} | --- | -ann@example.org | -Sign Out";
  const struct {
    const char* name;
    std::optional<Identity> identity;
    bool locked;
    bool live;
    std::string menu;
  } table[] = {
      {"signed out", std::nullopt, false, false, "-Not signed in"},
      {"signed out while locked and live", std::nullopt, true, true, "-Not signed in"},
      {"several churches, the chosen one marked", twoChurches, false, false,
       screensOpen + "Church{[ ] Grace | [x] Hope} | --- | -ann@example.org | Sign Out"},
      {"locked", twoChurches, true, false, lockedOut},
      {"live", twoChurches, false, true,
       screensOpen + "-Church{-[ ] Grace | -[x] Hope} | --- | -ann@example.org | Sign Out"},
      {"locked and live", twoChurches, true, true, lockedOut},
      {"one church", oneChurch, false, false,
       screensOpen + "Church{[x] Grace} | --- | -ann@example.org | Sign Out"},
      {"names shown as they are", oddNames, false, false,
       screensOpen +
           "Church{[x] St. Mary & St. John | [ ] Hope Hill} | --- | -a&b@example.org | Sign Out"},
  };
  for (const auto& row : table) {
    SCOPED_TRACE(row.name);
    // The signed-out rows need this, because start() without an identity would otherwise pick up a
    // file saved earlier.
    identities.remove();
    locked = row.locked;
    live = row.live;
    start(row.identity);
    EXPECT_EQ(menu().title().toStdString(), "Church");
    EXPECT_EQ(seen(menu()), row.menu);
    // The menu is dropped before its session. Left to the next start(), the old session would be
    // replaced while the old menu still stood on it.
    church.reset();
    session.reset();
  }
}

TEST_F(ChurchMenuTest, ShortcutsActInTheMainWindowOnlyWhileTheirItemsAreAvailable) {
  locked = true;
  start(twoChurches);
  QMainWindow window;
  window.setCentralWidget(new QWidget);
  window.menuBar()->addMenu(church->menu());
  window.resize(640, 400);
  window.show();
  window.activateWindow();
  // Qt matches these shortcuts against the active window, so keys sent earlier might reach no item
  // and the checks for silence would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

  QTest::keyClick(&window, Qt::Key_2, Qt::ControlModifier);
  // Each switch of screen calls "forward" first and "show" second.
  EXPECT_EQ(calls, (std::vector<std::string>{"forward", "show Live"}));
  calls.clear();
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_3, Qt::Key_L}) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
  }
  EXPECT_TRUE(calls.empty()) << "the lock keeps volunteers on the Live screen";

  locked = false;
  // Nothing announces a change of the plain flag, so the menu has to be told to read the lock
  // again.
  church->rebuild();
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_L, Qt::Key_3}) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
  }
  EXPECT_EQ(calls, (std::vector<std::string>{"forward", "show Prepare", "forward",
                                             "show Prepare library", "forward", "show After"}));

  calls.clear();
  session->signOut();
  settle();
  for (const Qt::Key key : {Qt::Key_1, Qt::Key_2, Qt::Key_3, Qt::Key_L}) {
    QTest::keyClick(&window, key, Qt::ControlModifier);
  }
  EXPECT_TRUE(calls.empty()) << "signed out, the menu has no screens to switch to";
  EXPECT_EQ(seen(menu()), "-Not signed in");
}

TEST_F(ChurchMenuTest, AChurchChosenWhileOnAirIsDropped) {
  // Starts on c1 so that picking c2 is a real change that can be seen to be refused.
  Identity graceChosen = twoChurches;
  graceChosen.churchID = "c1";
  start(graceChosen);
  ASSERT_TRUE(item("church.picker")->isEnabled());

  // The service went live after the menu was built; the choice itself asks again.
  live = true;
  // The item is still enabled from the time before the service. Triggering a checkable action
  // flips its mark by itself, so the refusal must also put the mark back on c1, and it leaves the
  // picker disabled.
  item("church.pick.c2")->trigger();
  EXPECT_EQ(session->identity().get()->churchID, "c1");
  EXPECT_TRUE(item("church.pick.c1")->isChecked());
  EXPECT_FALSE(item("church.pick.c2")->isChecked());
  EXPECT_FALSE(item("church.picker")->isEnabled());

  live = false;
  church->rebuild();
  item("church.pick.c2")->trigger();
  EXPECT_EQ(session->identity().get()->churchID, "c2");
  // The accepted choice has to reach the identity file too, not only the session in memory.
  EXPECT_EQ(identities.read()->churchID, "c2");
  EXPECT_TRUE(item("church.pick.c2")->isChecked());
  EXPECT_FALSE(item("church.pick.c1")->isChecked());
}

TEST_F(ChurchMenuTest, AnOpenMenuFollowsTheSessionAndSurvivesSigningOutFromItself) {
  start(twoChurches);
  QMainWindow window;
  window.menuBar()->addMenu(church->menu());
  window.show();
  // popup() returns at once, unlike exec(), so the test can go on working with the menu open.
  menu().popup(window.mapToGlobal(QPoint(0, 24)));
  settle();
  ASSERT_TRUE(menu().isVisible());

  // Chosen elsewhere (the sign-in's church list, another window): the open menu moves its mark.
  session->choose("c1");
  settle();
  EXPECT_EQ(seen(*QMenu::menuInAction(item("church.picker"))), "[x] Grace | [ ] Hope");
  ViewTests::saveGrab(menu(), "Shell", "church-menu");
  QMenu& picker = *QMenu::menuInAction(item("church.picker"));
  picker.popup(menu().mapToGlobal(menu().actionGeometry(item("church.picker")).topRight()));
  settle();
  ViewTests::saveGrab(picker, "Shell", "church-menu-picker");
  picker.hide();

  locked = true;
  church->rebuild();
  ViewTests::saveGrab(menu(), "Shell", "church-menu-locked");
  locked = false;
  church->rebuild();

  // "Sign Out" clicked in the open menu takes away the items around it, the churches with them.
  QTest::mouseClick(&menu(), Qt::LeftButton, {},
                    menu().actionGeometry(item("church.signOut")).center());
  settle();
  EXPECT_EQ(calls, std::vector<std::string>{"sign out"});
  EXPECT_EQ(session->identity().get(), std::nullopt);
  EXPECT_EQ(seen(menu()), "-Not signed in");
  // Asked directly because item() would report a missing action as a failure.
  EXPECT_EQ(menu().findChild<QAction*>("church.pick.c1"), nullptr);

  menu().popup(window.mapToGlobal(QPoint(0, 24)));
  settle();
  ViewTests::saveGrab(menu(), "Shell", "church-menu-signed-out");
}

}  // namespace
