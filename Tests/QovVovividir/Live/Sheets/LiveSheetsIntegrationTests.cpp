// The live window's sheets and prompts over a church's real studio: each flag opens its own
// dialog and every way out clears the flag; one shows at a time in the window's order; the
// automation's prompt and reminder; the key map silent while any of them is up.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "QovVovividir/Account/LiveParts.h"
#include "QovVovividir/Live/Sheets/LiveSheets.h"
#include "QovVovividir/Live/Sheets/PINSheetDriver.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Live/Window/LiveKeys.h"
#include "QovVovividir/Live/Window/LiveKeysFixture.h"
#include "QovVovividir/Prepare/Sound/ClapSheet.h"
#include "QovVovividir/Support/Grabs.h"
#include "Studio/Health/HealthBoard.h"
#include "Studio/Setup/SundayAutomatic.h"

namespace {

using QovVovividir::LiveModel;
using QovVovividir::LiveSheets;

class LiveSheetsTest : public SheetFixtures::SheetTest {
 protected:
  void openWith(LiveSheets::Later later = {}) {
    saveShow(LiveKeysFixtures::keyShow(3));
    openReady();
    sheets = std::make_unique<LiveSheets>(
        window, main, *rig, model, context, PINSheet::Forgot{},
        [] { return Platform::Date::now(); }, std::move(later));
    settle();
  }

  void TearDown() override {
    keys.remove();
    sheets.reset();
    SheetTest::TearDown();
  }

  QString shown() const {
    const QDialog* sheet = sheets->shown();
    return sheet != nullptr ? sheet->objectName() : QString();
  }

  // Escape on the sheet shown, as the person would press it.
  void escape() {
    QDialog* sheet = sheets->shown();
    ASSERT_NE(sheet, nullptr);
    QTest::keyClick(sheet, Qt::Key_Escape);
    settle();
  }

  QAbstractButton* button(const QString& title) const {
    QDialog* sheet = sheets->shown();
    if (sheet == nullptr) return nullptr;
    for (QAbstractButton* each : sheet->findChildren<QAbstractButton*>()) {
      if (each->text() == title) return each;
    }
    return nullptr;
  }

  using PINSheet = QovVovividir::PINSheet;
  LiveModel model;
  QovVovividir::LiveContext context;
  QovVovividir::LiveKeys keys;
  std::unique_ptr<LiveSheets> sheets;
};

// Each flag over the normal window: its own dialog opens, Space while it is up changes nothing on
// air, and Escape closes it and clears the flag.
TEST_F(LiveSheetsTest, EachFlagOpensItsSheetAndEscapeClearsIt) {
  openWith();
  keys.install(*rig, model);
  struct Flag {
    const char* name;
    const char* sheet;
    std::function<void(bool)> set;
    std::function<bool()> isSet;
  };
  const auto modelFlag = [this](Platform::Observable<bool> LiveModel::*flag) {
    return std::pair<std::function<void(bool)>, std::function<bool()>>(
        [this, flag](bool on) { (model.*flag).set(on); },
        [this, flag] { return (model.*flag).get(); });
  };
  std::vector<Flag> flags;
  for (const auto& [name, sheet, flag] :
       std::vector<std::tuple<const char*, const char*, Platform::Observable<bool> LiveModel::*>>{
           {"go live", "golive", &LiveModel::goLive},
           {"end", "end", &LiveModel::end},
           {"next service", "nextservice", &LiveModel::nextService},
           {"set PIN", "pin", &LiveModel::setPIN},
           {"enter PIN", "pin", &LiveModel::enterPIN}}) {
    const auto [set, isSet] = modelFlag(flag);
    flags.push_back({name, sheet, set, isSet});
  }
  Studio::SundayAutomatic& automatic = rig->automatic();
  flags.push_back({"time for the service", "prompt.golive",
                   [&automatic](bool on) { automatic.setAskingToGoLive(on); },
                   [&automatic] { return automatic.isAskingToGoLive(); }});
  flags.push_back({"reminder", "prompt.reminder",
                   [&automatic](bool on) {
                     automatic.setReminder(on ? std::optional<std::string>("End the stream now.")
                                              : std::nullopt);
                   },
                   [&automatic] { return automatic.reminder().has_value(); }});

  for (const Flag& flag : flags) {
    SCOPED_TRACE(flag.name);
    LiveKeysFixtures::noticesOnAirWorshipInNext(*rig);
    settle();
    flag.set(true);
    settle();
    ASSERT_EQ(shown().toStdString(), flag.sheet);
    QDialog* sheet = sheets->shown();
    ASSERT_NE(sheet, nullptr);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);
    ViewTests::saveGrab(*sheet, "LiveWindow", std::string("sheet ") + flag.name);

    const SceneCore::CoreState before = rig->state();
    QTest::keyClick(sheet, Qt::Key_Space);
    QTest::keyClick(&window, Qt::Key_Space);
    settle();
    EXPECT_EQ(rig->state().live, before.live) << "the key map is silent";

    escape();
    EXPECT_FALSE(flag.isSet());
    EXPECT_EQ(sheets->shown(), nullptr);
  }
}

// Two flags at once show one sheet at a time, the first in the window's order, whichever was
// set first; a flag cleared from elsewhere closes its sheet.
TEST_F(LiveSheetsTest, OneSheetAtATimeInTheWindowsOrder) {
  openWith();
  model.enterPIN.set(true);
  settle();
  ASSERT_EQ(shown(), "pin");
  model.end.set(true);
  settle();
  EXPECT_EQ(shown(), "pin") << "a later flag waits for the open sheet";
  model.enterPIN.set(false);
  settle();
  EXPECT_EQ(shown(), "end") << "a flag cleared from elsewhere closes its sheet";

  model.goLive.set(true);
  settle();
  EXPECT_EQ(shown(), "end");
  escape();
  EXPECT_EQ(shown(), "golive") << "the go-live sheet comes before the end question";
  EXPECT_TRUE(model.goLive.get());
  escape();
  EXPECT_EQ(sheets->shown(), nullptr);
  EXPECT_FALSE(model.end.get());
  EXPECT_FALSE(model.goLive.get());
}

// The automation's question from the Prepare screen: "Go live…" moves to Live and opens the
// go-live sheet; "Not now" changes nothing but the question.
TEST_F(LiveSheetsTest, TheTimeForServicePromptGoesLiveOrWaits) {
  openWith();
  model.screen.set(LiveModel::Screen::prepare);
  rig->automatic().setAskingToGoLive(true);
  settle();
  ASSERT_EQ(shown(), "prompt.golive");
  auto* box = dynamic_cast<QMessageBox*>(sheets->shown());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text(), "It is time for the service. Go live now?");
  QTest::mouseClick(button("Not now"), Qt::LeftButton);
  settle();
  EXPECT_FALSE(rig->automatic().isAskingToGoLive());
  EXPECT_EQ(model.screen.get(), LiveModel::Screen::prepare);
  EXPECT_EQ(sheets->shown(), nullptr);

  rig->automatic().setAskingToGoLive(true);
  settle();
  QTest::mouseClick(button(QString::fromUtf8("Go live…")), Qt::LeftButton);
  settle();
  EXPECT_FALSE(rig->automatic().isAskingToGoLive());
  EXPECT_EQ(model.screen.get(), LiveModel::Screen::live);
  EXPECT_TRUE(model.goLive.get());
  EXPECT_EQ(shown(), "golive");
}

// The reminder shows its text as it stands, however long, and OK clears it; the question and
// the reminder raised at once come one after the other.
TEST_F(LiveSheetsTest, TheReminderShowsItsWholeTextAndOKClearsIt) {
  openWith();
  const std::string longText = "<b>End</b> the stream " + std::string(10'000, 'x');
  rig->automatic().setAskingToGoLive(true);
  rig->automatic().setReminder(longText);
  settle();
  ASSERT_EQ(shown(), "prompt.golive");
  escape();
  ASSERT_EQ(shown(), "prompt.reminder");
  auto* box = dynamic_cast<QMessageBox*>(sheets->shown());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->text().toStdString(), longText);
  EXPECT_EQ(box->textFormat(), Qt::PlainText);
  QTest::mouseClick(button("OK"), Qt::LeftButton);
  settle();
  EXPECT_EQ(rig->automatic().reminder(), std::nullopt);
  EXPECT_EQ(sheets->shown(), nullptr);
}

// The set-PIN sheet locks with four digits and closes; the enter-PIN sheet keeps the lock on a
// wrong PIN and lifts it on the right one.
TEST_F(LiveSheetsTest, ThePINSheetsLockAndUnlock) {
  openWith();
  const auto typeAndSubmit = [this](const char* typed) {
    auto* sheet = dynamic_cast<QovVovividir::PINSheet*>(sheets->shown());
    ASSERT_NE(sheet, nullptr);
    PINSheetTests::PINSheetDriver{*sheet}.typeAndSubmit(typed);
    settle();
  };
  model.setPIN.set(true);
  settle();
  ASSERT_EQ(shown(), "pin");
  typeAndSubmit("1234");
  EXPECT_TRUE(rig->lock().isLocked());
  EXPECT_FALSE(model.setPIN.get());
  EXPECT_EQ(sheets->shown(), nullptr);

  model.enterPIN.set(true);
  settle();
  typeAndSubmit("4321");
  EXPECT_TRUE(rig->lock().isLocked());
  EXPECT_EQ(shown(), "pin") << "a wrong PIN keeps the sheet";
  typeAndSubmit("1234");
  EXPECT_FALSE(rig->lock().isLocked());
  EXPECT_FALSE(model.enterPIN.get());
  EXPECT_EQ(sheets->shown(), nullptr);
}

// Sheets that other screens bring: while they are not given their flags are cleared at once;
// given (as the app gives them), the health board's measure opens the clap wizard for the
// source, and closing it clears the measured source.
TEST_F(LiveSheetsTest, SheetsOfOtherScreensShowWhenGivenAndClearTheirFlagsOtherwise) {
  openWith();
  rig->health().setMeasuring(StreamBase::SourceID("mic"));
  model.addLayer.set(true);
  settle();
  EXPECT_EQ(rig->health().measuring(), std::nullopt);
  EXPECT_FALSE(model.addLayer.get());
  EXPECT_EQ(sheets->shown(), nullptr);

  sheets.reset();
  sheets = std::make_unique<LiveSheets>(
      window, main, *rig, model, context, PINSheet::Forgot{}, [] { return Platform::Date::now(); },
      QovVovividir::liveParts(main, *rig).sheets);
  rig->health().setMeasuring(StreamBase::SourceID("mic"));
  settle();
  ASSERT_EQ(shown(), "clap.sheet");
  const auto* wizard = dynamic_cast<const QovVovividir::ClapSheet*>(sheets->shown());
  ASSERT_NE(wizard, nullptr);
  EXPECT_EQ(wizard->sound(), std::optional(StreamBase::SourceID("mic")));
  escape();
  EXPECT_EQ(rig->health().measuring(), std::nullopt);
  EXPECT_EQ(sheets->shown(), nullptr);
  rig->health().setMeasuring(StreamBase::SourceID("mic"));
  settle();
  EXPECT_EQ(shown(), "clap.sheet") << "a new fix opens it again";
}

}  // namespace
