/*
 * Shows the Settings view in a window, presses its controls with the mouse and checks both what it
 * displays and what the objects behind it then hold. A press goes from the view to the
 * picture-size setting, the reports switch or the update driver, and changes come back to the view
 * when the hand-run main queue runs, so the helpers run that queue until it is idle. A machine
 * check stays open until a test ends it with a reading. The view refers to these objects without
 * owning them, so a test that needs another one must replace it before calling show.
 */
#include "QovVovividir/Settings/SettingsView.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QVBoxLayout>
#include <QtTest/QTest>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dispatch/ManualMainQueue.h"
#include "Platform/Observe/Observable.h"
#include "QovVovividir/Kit/Controls/QovButton.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Marks/ActivitySpinner.h"
#include "QovVovividir/Settings/PictureSizeRow.h"
#include "QovVovividir/Support/Grabs.h"
#include "SetupStore/MemoryPreferences.h"
#include "StreamEngine/Headroom/Verdict.h"
#include "Support/Eventually.h"
#include "SupportKit/AppVersion.h"
#include "Telemetry/ClientFixture.h"

namespace {

using OutputKit::OutputSize;
using QovVovividir::AppUpdater;
using QovVovividir::PictureSizeRow;
using QovVovividir::QovButton;
using QovVovividir::ReportsSetting;
using QovVovividir::SettingsView;
using QovVovividir::SwitchToggle;
using Studio::PictureSizeSetting;
using Reading = StreamEngine::Headroom::Reading;
namespace Theme = QovVovividir::Theme;

// The lock sentences are input as well as expectation: a test sets one as the lock and the amber
// line must repeat it word for word.
const char* const liveLock = "Stop the stream and recording to change the picture size.";
const char* const carryOnLock =
    "Carry on the service or start fresh first, then change the picture size.";
// The expected texts are written out here instead of being taken from the view, so a change of
// wording there makes a test fail. This one holds a character outside ASCII, so it is compared as
// UTF-8.
const char* const reportsShown =
    "They show us where Tessary goes wrong: the screens and steps used, alarms and crashes. Never "
    "your cameras, slides, names, files or stream keys. Change it any time in Settings › Privacy.";
const char* const adminOff = "Turned off by this computer's administrator.";
const char* const noReports = "This copy of the app sends no reports.";
const char* const updatesShown =
    "Tessary looks for a new version once a day and asks before installing it. It never asks or "
    "installs while you are live or recording.";
const char* const noUpdates = "This copy of the app does not check for updates.";

// A machine check whose encoder dropped pictures: the size is not for this computer.
Reading dropping() {
  // The 4K test gives this reading to the view and also to Headroom::verdict, so the expected
  // sentence comes from the same numbers.
  return {.median = 5, .p99 = 12, .lateShare = 0, .dropped = 4, .usesHardware = true,
          .heat = Platform::ThermalState::nominal, .hasFan = true};
}

// The web as the real update controller of these tests sees it: every request is counted and
// answered "not found".
struct FeedCountingSession final : Platform::HttpSession {
  // Atomic, so that a request may be counted on a thread other than the one on which the test
  // reads the count.
  std::atomic<int> requests = 0;
  Platform::HttpResult send(const Platform::HttpRequest&, const Platform::Cancellation&) override {
    // The tests count one request as one check; the "not found" answer carries no feed that could
    // lead to a further download.
    ++requests;
    return Platform::HttpResponse{404, {}, {}, {}, 0};
  }
};

// The real picture-size setting over preferences in memory, with a machine check the test
// answers by hand and a lock it sets (announced through an observed value, or quietly); the real
// reports switch over the test's defaults file; the real update driver over a busy test the
// test flips.
struct SettingsViewTest : ::testing::Test, TelemetryTesting::ClientFixture {
  // noDriver gives the view a null updater, noController an updater built without feed details,
  // and controller one with all it needs to send checks to the web session.
  enum class Updates { noDriver, noController, controller };

  // Declared ahead of the setting and the updater, which hold on to it, so it is destroyed after
  // them.
  Platform::ManualMainQueue main;
  SetupStore::MemoryPreferences preferences;
  // Setting this value notifies its observers, while quietLock below is a plain value that is
  // noticed only when the lock is read again.
  Platform::Observable<std::optional<std::string>> announcedLock{std::nullopt};
  std::optional<std::string> quietLock;
  // The sizes for which a machine check was started, in order and with repeats, so a second check
  // of 2160 shows as a second entry.
  std::vector<OutputSize> checked;
  // The callback of the running check, empty while no check waits for a reading.
  std::function<void(Reading)> answer;
  Platform::CrashDiagnostics crashes;
  Platform::Observable<bool> busy{false};
  // Shared with the updater, so the count stays readable when a test replaces the updater.
  std::shared_ptr<FeedCountingSession> web = std::make_shared<FeedCountingSession>();

  // These three are built by the functions below as the fixture is constructed, so they must stay
  // after the members that those functions use. Destruction runs in reverse, so they also go
  // before those members.
  std::unique_ptr<PictureSizeSetting> setting = makeSetting();
  std::unique_ptr<ReportsSetting> reports = makeReports(activeConfig());
  std::unique_ptr<AppUpdater> updater = makeUpdater(Updates::controller);

  // Builds a new setting over the same preferences, so what was stored earlier carries over while
  // the running state starts afresh.
  std::unique_ptr<PictureSizeSetting> makeSetting() {
    return std::make_unique<PictureSizeSetting>(
        main, SetupStore::MacSettings(preferences),
        [this] {
          // The announced lock wins; the quiet one counts only while nothing is announced.
          const std::optional<std::string>& announced = announcedLock.get();
          return announced ? announced : quietLock;
        },
        [this](OutputSize size, std::function<void(Reading)> done) {
          // Starting a check merely records its size and keeps its callback, so the view stays in
          // its checking state for as long as a test needs.
          checked.push_back(size);
          answer = std::move(done);
        },
        [] { return std::optional<int>(2160); }, [](const StreamBase::CanvasSize&) {});
  }
  // The configuration is taken by value and moved on, so a test can pass a changed copy and still
  // keep its own.
  std::unique_ptr<ReportsSetting> makeReports(Telemetry::TelemetryConfig withConfig) {
    return std::make_unique<ReportsSetting>(
        consent, std::move(withConfig),
        ReportsSetting::Reporting{telemetry, sender, crashes, folder / "Crashes"});
  }
  std::unique_ptr<AppUpdater> makeUpdater(Updates updates) {
    if (updates == Updates::noDriver) return nullptr;
    const SupportKit::AppVersion::Info info{
        {AppUpdater::feedKey, "https://updates.example.org/appcast.json"},
        {AppUpdater::publicKeyKey, "MCowBQYDK2VwAyEA"}};
    // Without the feed details and the framework this updater is expected to have no controller,
    // and the view then shows no button.
    if (updates == Updates::noController) {
      return std::make_unique<AppUpdater>(main, [this] { return busy.get(); });
    }
    return std::make_unique<AppUpdater>(
        main, [this] { return busy.get(); }, info,
        AppUpdater::Framework{web, {folder / "Updates", folder / "Versions"}, "1.4", "tessary",
                              {}, [](std::function<void()>) {}, nullptr});
  }

  // The update checks the controller sent to the web, once it has finished each.
  int checksSent() {
    // Without a driver or a controller there is nothing to wait for, and the answer is 0 whatever
    // was pressed.
    Platform::UpdateController* controller = updater ? updater->controller() : nullptr;
    if (controller == nullptr) return 0;
    // The queue is run within the wait, because work that the controller needs to finish may be
    // queued there; waiting without running it could last until the timeout.
    EXPECT_TRUE(TestSupport::eventually([&] {
      main.runUntilIdle();
      return !controller->isBusy();
    }));
    // The total since the fixture was built, not since the last call: a press that sends nothing
    // leaves the number as it was.
    return web->requests;
  }

  // The view in a window of its own, held as the app's Settings window holds it; the window goes
  // before the objects the view shows.
  std::unique_ptr<QWidget> window;

  // Adding the view to the layout makes the window its parent, so the window deletes it. The
  // returned pointer is valid until the window is reset or show is called again.
  SettingsView* show() {
    window = std::make_unique<QWidget>();
    auto* layout = new QVBoxLayout(window.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // The updater may be null here, which is how the view learns that there is no update driver.
    auto* view = new SettingsView(main, *setting, updater.get(), *reports);
    layout->addWidget(view);
    window->show();
    main.runUntilIdle();
    return view;
  }
  void grab(const char* state) {
    ASSERT_TRUE(window);
    ViewTests::saveGrab(*window, "Settings", state);
  }
  // Ends the running check with that reading.
  void finish(const Reading& reading) {
    // A failed assertion leaves this helper, not the test that called it, so the test goes on with
    // the check unfinished.
    ASSERT_TRUE(answer);
    // The member is emptied before the callback runs, so a check started from within the callback
    // would keep its own answer, and a second finish without a new check fails the assertion
    // above.
    std::exchange(answer, nullptr)(reading);
    main.runUntilIdle();
  }
  // Also used on disabled controls, where Qt discards the click; the tests then check that nothing
  // changed.
  void press(QWidget* control) {
    ASSERT_NE(control, nullptr);
    QTest::mouseClick(control, Qt::LeftButton);
    main.runUntilIdle();
  }

  template <typename Widget>
  static Widget* find(SettingsView& view, const char* name) {
    // Gives null when no such child exists, which is how the tests notice a missing update button.
    return view.findChild<Widget*>(name);
  }
  static PictureSizeRow* row(SettingsView& view, int height) {
    // The height is part of the object name, so 2160 looks for settings.pictureSize.2160. The
    // temporary string lives until the call has returned.
    return find<PictureSizeRow>(view, ("settings.pictureSize." + std::to_string(height)).c_str());
  }
  static std::vector<PictureSizeRow*> rows(SettingsView& view) {
    // Smallest first; tests that use an index rely on 1080 being at 0 and 2160 at 2.
    return {row(view, 1080), row(view, 1440), row(view, 2160)};
  }
  static int enabledRows(SettingsView& view) {
    int count = 0;
    // A bool adds 0 or 1, so the sum is the number of enabled rows.
    for (PictureSizeRow* each : rows(view)) count += each->isEnabled();
    return count;
  }
  // The amber line under the sizes; none while it is hidden.
  static std::optional<QString> said(SettingsView& view) {
    auto* line = find<QLabel>(view, "settings.pictureSize.said");
    // isHidden tells whether the label itself was hidden, regardless of whether its window is on
    // screen.
    if (line == nullptr || line->isHidden()) return std::nullopt;
    return line->text();
  }
  static bool shows(SettingsView& view, const QString& text) {
    for (QLabel* label : view.findChildren<QLabel*>()) {
      // The whole text must match, not a part of it. Visibility is judged up to the view, so a
      // label inside a hidden container does not count.
      if (label->isVisibleTo(&view) && label->text() == text) return true;
    }
    return false;
  }
  static QColor colour(const QLabel& label) {
    // The palette role in which a label draws its text.
    return label.palette().color(QPalette::WindowText);
  }
  // The row shows its activity indicator (the widgets have no meta-object of their own, so
  // they are told apart by their C++ type).
  static bool spinning(PictureSizeRow& row) {
    for (QWidget* child : row.findChildren<QWidget*>()) {
      if (dynamic_cast<QovVovividir::ActivitySpinner*>(child) != nullptr) {
        return child->isVisibleTo(&row);
      }
    }
    // A missing indicator is reported as a failure, since a plain false would pass for an
    // indicator that is not turning.
    ADD_FAILURE() << "no activity indicator in " << row.objectName().toStdString();
    return false;
  }
  // The visible label of the row that shows its status.
  static QLabel* status(PictureSizeRow& row) {
    for (QLabel* label : row.findChildren<QLabel*>()) {
      // The label is recognised by its text being equal to the row's status. Null means that the
      // status is not visible anywhere in the row.
      if (label->isVisibleTo(&row) && label->text() == row.status()) return label;
    }
    return nullptr;
  }
};

TEST_F(SettingsViewTest, EachControlIsEnabledAndExplainedByTheStateOfItsObject) {
  // Two copies of the working configuration, each with a single change, so that either one alone
  // must be enough to disable the switch.
  Telemetry::TelemetryConfig switchedOff = activeConfig();
  switchedOff.enabled = false;
  Telemetry::TelemetryConfig keyless = activeConfig();
  keyless.key.reset();
  // A case names just what differs from the free state, and the initialisers below fill in the
  // rest. Designated names must follow the order of declaration, so a new field has to be placed
  // with that in mind.
  const struct {
    const char* what;
    std::optional<std::string> lock{};
    bool checkRunning = false;
    bool signal = false;
    Telemetry::TelemetryConfig config = activeConfig();
    Updates updates = Updates::controller;
    bool studioBusy = false;
    // Expected:
    int enabledRows = 3;
    std::optional<QString> said{};
    bool switchEnabled = true;
    const char* reportsText = reportsShown;
    bool buttonShown = true;
    bool buttonEnabled = true;
    const char* updatesText = updatesShown;
  } cases[] = {
      {.what = "all free"},
      {.what = "live or recording", .lock = liveLock, .enabledRows = 0, .said = liveLock},
      {.what = "a carry-on offer pending", .lock = carryOnLock, .enabledRows = 0,
       .said = carryOnLock},
      {.what = "a check running", .checkRunning = true, .enabledRows = 0},
      {.what = "the administrator's signal", .signal = true, .switchEnabled = false,
       .reportsText = adminOff},
      {.what = "the signal wins over a build without reports", .signal = true,
       .config = keyless, .switchEnabled = false, .reportsText = adminOff},
      {.what = "no reports key", .config = keyless, .switchEnabled = false,
       .reportsText = noReports},
      {.what = "reports switched off in the build", .config = switchedOff,
       .switchEnabled = false, .reportsText = noReports},
      {.what = "the studio busy", .studioBusy = true, .buttonEnabled = false},
      {.what = "a driver without a controller", .updates = Updates::noController,
       .buttonShown = false, .updatesText = noUpdates},
      {.what = "no update driver", .updates = Updates::noDriver, .buttonShown = false,
       .updatesText = noUpdates},
      {.what = "no driver while busy", .updates = Updates::noDriver, .studioBusy = true,
       .buttonShown = false, .updatesText = noUpdates},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.what);
    // The lock, the signal and the busy state are set before the objects are built, so the view is
    // tested on the state it finds when it opens, not on a change.
    announcedLock.set(each.lock);
    setSignal(each.signal);
    busy.set(each.studioBusy);
    setting = makeSetting();
    // No result for 2160 is stored, so choosing it starts a check, which stays open and disables
    // all three rows without an amber line.
    if (each.checkRunning) setting->choose(2160);
    reports = makeReports(each.config);
    updater = makeUpdater(each.updates);
    const auto view = show();

    EXPECT_EQ(enabledRows(*view), each.enabledRows);
    EXPECT_EQ(said(*view), each.said);
    auto* toggle = find<SwitchToggle>(*view, "settings.reports");
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->isEnabled(), each.switchEnabled);
    EXPECT_TRUE(shows(*view, QString::fromUtf8(each.reportsText)));
    auto* button = find<QovButton>(*view, "settings.checkForUpdates");
    EXPECT_EQ(button != nullptr, each.buttonShown);
    // The button is absent in the cases without a controller, and its state can be read only where
    // it exists.
    if (button != nullptr) {
      EXPECT_EQ(button->isEnabled(), each.buttonEnabled);
    }
    auto* updates = find<QLabel>(*view, "settings.updates");
    ASSERT_NE(updates, nullptr);
    EXPECT_EQ(updates->text(), QString::fromUtf8(each.updatesText));
    // The view must go before the next round replaces the setting, the reports and the updater it
    // refers to.
    window.reset();
    // A check left open still holds a callback from this round's setting, so it is dropped along
    // with it.
    answer = nullptr;
  }
}

TEST_F(SettingsViewTest, TheColumnIsFixedWideAndShowsEveryTextAsPlainText) {
  const auto view = show();
  // An equal minimum and maximum show that the width is fixed and not just the one the layout
  // happened to give.
  EXPECT_EQ(view->width(), 480);
  EXPECT_EQ(view->minimumWidth(), 480);
  EXPECT_EQ(view->maximumWidth(), 480);
  for (const char* title : {"Video", "Privacy", "About", "Send usage and error reports"}) {
    EXPECT_TRUE(shows(*view, title)) << title;
  }
  EXPECT_TRUE(shows(*view, "The recording keeps this size. Each stream is a scaled copy, chosen "
                           "when you go live. Checking 2K or 4K takes about two minutes."));
  EXPECT_EQ(said(*view), std::nullopt) << "no lock and nothing said: no amber line";
  // A label left on Qt's automatic format would render text that looks like markup as rich text,
  // so every label is checked, including those without a name.
  for (QLabel* label : view->findChildren<QLabel*>()) {
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << label->text().toStdString();
  }
  const std::vector<PictureSizeRow*> all = rows(*view);
  const std::vector<bool> chosen = {all[0]->isChosen(), all[1]->isChosen(), all[2]->isChosen()};
  // With empty preferences the 1080 row is the chosen one.
  EXPECT_EQ(chosen, (std::vector<bool>{true, false, false}));
  for (PictureSizeRow* each : all) EXPECT_EQ(each->status(), "");
  grab("idle");
}

TEST_F(SettingsViewTest, TheVersionLineCanBeSelectedToBeCopied) {
  const auto view = show();
  auto* version = find<QLabel>(*view, "settings.version");
  ASSERT_NE(version, nullptr);
  const QString line = QString::fromStdString(SupportKit::AppVersion::running().line());
  // The expected line comes from the running application's version, not from the "1.4" given to
  // the updater.
  EXPECT_EQ(version->text(), line);
  EXPECT_TRUE(version->textInteractionFlags() & Qt::TextSelectableByMouse);
  // Selecting from 0 over the full length and reading it back shows that the whole line can be
  // copied.
  version->setSelection(0, static_cast<int>(line.size()));
  EXPECT_EQ(version->selectedText(), line);
}

TEST_F(SettingsViewTest, A4KCheckShowsItsProgressThenAFailureKeepsThePreviousSize) {
  const auto view = show();
  PictureSizeRow* fourK = row(*view, 2160);
  press(fourK);
  // Nothing is stored about this size, so the press starts a check instead of applying it.
  ASSERT_EQ(checked, std::vector<OutputSize>{OutputSize::p2160});

  EXPECT_EQ(fourK->status(), QString::fromUtf8("Checking this computer…"));
  ASSERT_NE(status(*fourK), nullptr);
  EXPECT_EQ(colour(*status(*fourK)), Theme::secondaryText());
  EXPECT_EQ(enabledRows(*view), 0);
  // Exactly one row may show activity: the pressed one.
  for (PictureSizeRow* each : rows(*view)) {
    EXPECT_EQ(spinning(*each), each == fourK) << each->objectName().toStdString();
  }
  // A second press while the check runs starts nothing.
  press(row(*view, 1440));
  EXPECT_EQ(checked.size(), 1u);
  grab("check-running");

  // The reading ends the check, after which the status changes, the amber line appears and the
  // rows are enabled again.
  finish(dropping());
  EXPECT_EQ(fourK->status(), QString::fromUtf8("Not on this computer · check again"));
  ASSERT_NE(status(*fourK), nullptr);
  EXPECT_EQ(colour(*status(*fourK)), Theme::amber());
  EXPECT_FALSE(spinning(*fourK));
  EXPECT_TRUE(row(*view, 1080)->isChosen());
  EXPECT_FALSE(fourK->isChosen());
  // The sentence is taken from the verdict itself, so this test covers that the view shows it, not
  // how it is worded.
  const std::string verdict =
      StreamEngine::Headroom::verdict(dropping(), OutputSize::p2160).sentence();
  EXPECT_EQ(said(*view), QString::fromStdString(verdict));
  EXPECT_EQ(colour(*find<QLabel>(*view, "settings.pictureSize.said")), Theme::amber());
  EXPECT_EQ(enabledRows(*view), 3);
  grab("failed-4k");

  // The failed size can be pressed again, which checks it again.
  press(fourK);
  EXPECT_EQ(checked, (std::vector<OutputSize>{OutputSize::p2160, OutputSize::p2160}));
  EXPECT_EQ(fourK->status(), QString::fromUtf8("Checking this computer…"));
}

TEST_F(SettingsViewTest, APressOnAFreeSizeChoosesIt) {
  // 2K passed on this computer before, so choosing it applies it at once.
  SetupStore::MacSettings(preferences).setHeadroom({{1440, true}});
  // The fixture built its setting before the result was stored, so a new one is made over the
  // updated preferences, and before show, because the view keeps a reference to it.
  setting = makeSetting();
  const auto view = show();
  press(row(*view, 1440));
  // No check was started, so the stored pass alone was enough to apply 1440.
  EXPECT_TRUE(checked.empty());
  EXPECT_EQ(setting->size(), OutputSize::p1440);
  EXPECT_TRUE(row(*view, 1440)->isChosen());
  EXPECT_FALSE(row(*view, 1080)->isChosen());
}

TEST_F(SettingsViewTest, ALockIsShownAsSoonAsTheStudioAnnouncesItOrWhenTheWindowIsShownAgain) {
  const auto view = show();
  // Confirms the free state first, so the 0 below can only come from the lock.
  ASSERT_EQ(enabledRows(*view), 3);

  announcedLock.set(std::string(liveLock));
  main.runUntilIdle();
  EXPECT_EQ(enabledRows(*view), 0);
  EXPECT_EQ(said(*view), liveLock);
  EXPECT_EQ(colour(*find<QLabel>(*view, "settings.pictureSize.said")), Theme::amber());
  grab("locked");
  // A press on a locked size changes nothing.
  press(row(*view, 2160));
  EXPECT_TRUE(checked.empty());

  announcedLock.set(std::nullopt);
  main.runUntilIdle();
  EXPECT_EQ(enabledRows(*view), 3);
  EXPECT_EQ(said(*view), std::nullopt);

  // A lock nothing announces is read again when the window comes back.
  quietLock = carryOnLock;
  // Showing the view again is what makes it read the lock; setting quietLock notifies nobody.
  view->hide();
  view->show();
  main.runUntilIdle();
  EXPECT_EQ(enabledRows(*view), 0);
  EXPECT_EQ(said(*view), carryOnLock);
}

TEST_F(SettingsViewTest, TheReportsSwitchShowsAndStoresTheUsersChoice) {
  const auto view = show();
  auto* toggle = find<SwitchToggle>(*view, "settings.reports");
  ASSERT_NE(toggle, nullptr);
  EXPECT_TRUE(toggle->isChecked()) << "no choice yet counts as allowed";

  press(toggle);
  // The switch's observed value, the stored consent and the widget are checked apart, since a
  // press has to reach all three.
  EXPECT_FALSE(reports->on().get());
  EXPECT_EQ(consent.choice(), Telemetry::ReportsConsent::Choice::declined);
  EXPECT_FALSE(toggle->isChecked());

  press(toggle);
  EXPECT_TRUE(reports->on().get());
  EXPECT_EQ(consent.choice(), Telemetry::ReportsConsent::Choice::accepted);
  EXPECT_TRUE(toggle->isChecked());
}

TEST_F(SettingsViewTest, TheAdministratorsSignalTurnsReportsOffWhateverTheUserChose) {
  answerYes();
  setSignal(true);
  // Built again after the answer and the signal are in place, so the new object starts with both.
  reports = makeReports(activeConfig());
  const auto view = show();
  auto* toggle = find<SwitchToggle>(*view, "settings.reports");
  ASSERT_NE(toggle, nullptr);
  EXPECT_FALSE(toggle->isEnabled());
  EXPECT_FALSE(toggle->isChecked());
  EXPECT_TRUE(shows(*view, adminOff));
  press(toggle);
  // The stored answer is still yes: the signal overrides the user's choice without overwriting it.
  EXPECT_EQ(consent.choice(), Telemetry::ReportsConsent::Choice::accepted);
  grab("reports-off");
}

TEST_F(SettingsViewTest, CheckForUpdatesAsksTheControllerOnlyWhileTheStudioIsFreeAtThePress) {
  const auto view = show();
  auto* button = find<QovButton>(*view, "settings.checkForUpdates");
  ASSERT_NE(button, nullptr);
  press(button);
  EXPECT_EQ(checksSent(), 1);

  // The studio went live; the press comes before the window has redrawn.
  busy.set(true);
  // The button still looks enabled because the queue has not run since the change. This is the gap
  // in which a press can arrive too late.
  ASSERT_TRUE(button->isEnabled());
  // Clicked directly, so that the queue has not run before the click. The count stays at 1 because
  // the busy state is asked for at the press, not read from the button.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(checksSent(), 1);
  main.runUntilIdle();
  EXPECT_FALSE(button->isEnabled());
  // Now the button is disabled, and the press is stopped there.
  press(button);
  EXPECT_EQ(checksSent(), 1);

  busy.set(false);
  main.runUntilIdle();
  EXPECT_TRUE(button->isEnabled());
  press(button);
  // Being free again is enough for the next press to send a check, the second in all; the two
  // refused presses were not kept for later.
  EXPECT_EQ(checksSent(), 2);
}

TEST_F(SettingsViewTest, WithoutAnUpdaterTheWindowOffersNoCheck) {
  // Replaced before show, because the view is given the updater's pointer when it is built.
  updater = makeUpdater(Updates::noDriver);
  const auto view = show();
  EXPECT_EQ(find<QovButton>(*view, "settings.checkForUpdates"), nullptr);
  EXPECT_TRUE(shows(*view, noUpdates));
  grab("no-updater");
}

}  // namespace
