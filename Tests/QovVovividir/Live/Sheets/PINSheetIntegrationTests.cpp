// The PIN sheet's two uses over a church's real studio whose volunteer lock keeps its PIN in a
// real keyring (gnome-keyring on a D-Bus bus of the test's own) and its flag, count and pause in
// the real defaults file, so that a relaunch reads what the last run left. Every PIN is typed or
// pasted into the field and sent with Return; the lock's clock is the test's.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Live/Sheets/KeyringSession.h"
#include "QovVovividir/Live/Sheets/PINSheet.h"
#include "QovVovividir/Live/Sheets/PINSheetDriver.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "Studio/Session/VolunteerLock.h"
#include "QovVovividir/Support/Grabs.h"
#include "Support/LogCapture.h"

namespace PINSheetTests {
namespace {

using QovVovividir::LiveModel;
using QovVovividir::PINSheet;
using Studio::VolunteerLock;

// One text answers a wrong PIN and a right one sent during a pause alike, so the tests must ask
// the lock itself, through pausedUntil() and wrongTries(), to tell the two apart.
constexpr const char* notThePIN = "That is not the PIN.";
constexpr const char* typeFour = "Type 4 numbers.";

// Holds one sheet at a time over one studio. The model flags, the lock and the stored record are
// read beside the sheet, so a sheet that merely looks right does not pass.
class PINSheetTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    // A fatal failure in SetUp makes gtest skip the test body but still run TearDown, which copes
    // with a null sheet and a null rig.
    ASSERT_TRUE(keyring.ready()) << "no keyring answered";
    SheetTest::SetUp();
    launch();
  }
  void TearDown() override {
    // The sheet was built over *rig, so it goes before the base class takes the studio down.
    sheet.reset();
    SheetTest::TearDown();
  }

  // The studio opened over a new lock that reads the keyring and the defaults, as each launch
  // of the app makes one.
  void launch() {
    // The order matters: the sheet refers to the rig and goes first, then the old studio is shut
    // down, and the new lock is in place before open(). On the first call, from SetUp, there is
    // neither sheet nor rig.
    sheet.reset();
    if (rig) {
      rig->shutdown();
      rig.reset();
    }
    lock = std::make_shared<VolunteerLock>(pins, defaults, now);
    open();
  }

  PINSheetDriver setting() {
    // The flag is raised by hand, as whatever asks for the sheet would do. The sheet must lower it
    // again when it is done, which the tests check.
    model.setPIN.set(true);
    return present(PINSheet::settingUse(*rig, model, &window));
  }
  PINSheetDriver leaving() {
    model.enterPIN.set(true);
    // The sheet is given a function that reads `now` at each call, so a test moves time on under
    // an open sheet by assigning `now`.
    return present(PINSheet::leavingUse(*rig, model, {}, [this] { return now; }, &window));
  }
  PINSheetDriver present(PINSheet* made) {
    // Takes ownership of the new sheet and deletes the one before, so a driver returned earlier
    // must not be used after this.
    sheet.reset(made);
    sheet->open();
    settle();
    return {*sheet};
  }

  void lockWith(const std::string& pin) {
    // Goes straight to the lock, not through a sheet, so tests of leaving do not depend on the
    // setting use.
    ASSERT_TRUE(lock->setPIN(pin));
    lock->lock();
  }
  std::optional<SetupStore::Defaults::Value> lockedFlag() {
    // Read from the defaults, not from the lock object, so a flag held just in memory would fail
    // the test.
    return defaults.value(VolunteerLock::lockedKey);
  }
  std::optional<std::string> record() const {
    // Tests look at whether a record exists or stayed equal, not at its form. nullopt means that
    // no PIN is stored.
    return pins.read(std::string(VolunteerLock::pinAccount));
  }

  // Everything a lock keeps, to see that nothing changed.
  struct Kept {
    bool hasPIN;
    bool isLocked;
    int wrongTries;
    std::optional<Platform::Date> pausedUntil;
    std::optional<std::string> record;
    // The defaulted comparison takes in a field added later by itself, but kept() fills the struct
    // by position and must follow the same order.
    bool operator==(const Kept&) const = default;
  };
  Kept kept() const {
    return {lock->hasPIN(), lock->isLocked(), lock->wrongTries(), lock->pausedUntil(), record()};
  }

  // Declared ahead of `pins`, so the keyring is there before the store is made and outlives it.
  SheetFixtures::KeyringSession keyring;
  const Studio::SecretStore pins = Studio::SecretStore::mac();
  // The fixed instant that pauses are measured from. `now` is initialised from it and so must be
  // declared after it.
  const Platform::Date start{810'000'000};
  Platform::Date now = start;
  LiveModel model;
  // Declared last and so destroyed first, while `window`, its Qt parent in the base class, still
  // exists. Otherwise the window would delete the sheet a second time.
  std::unique_ptr<PINSheet> sheet;
};

// One sheet takes all the refused texts and then the good PIN, so a refusal must leave it open and
// usable.
TEST_F(PINSheetTest, SettingRefusesAllButFourASCIIDigitsThenStoresThePINAndLocks) {
  struct Case {
    const char* what;
    QString text;
    bool pasted;
  };
  // Full-width and Arabic-Indic digits count as digits to Unicode, so a check like QChar::isDigit
  // would let them through. "123" with a NUL has length 4 and passes a bare length test. "12345"
  // is refused only if the field holds more than four characters; cut to four it would become a
  // valid "1234". The long text is 4 × 262,144 = 1,048,576 digits.
  const std::vector<Case> cases = {
      {"three digits", "123", false},
      {"five digits", "12345", false},
      {"a letter", "12a4", false},
      {"nothing", "", false},
      {"a space inside", "12 4", false},
      {"a space before", " 1234", false},
      {"a mebibyte of digits", QString("1234").repeated(1 << 18), true},
      {"full-width digits", QString::fromUtf8("１２３４"), true},
      {"Arabic-Indic digits", QString::fromUtf8("١٢٣٤"), true},
      {"a NUL character", QString("123") + QChar(u'\0'), true},
  };
  PINSheetDriver pin = setting();
  EXPECT_EQ(pin.field().echoMode(), QLineEdit::Password);
  EXPECT_EQ(pin.field().placeholderText(), "4 numbers");
  EXPECT_EQ(pin.button("pin.forgot"), nullptr);
  EXPECT_EQ(sheet->windowModality(), Qt::WindowModal);

  const TestSupport::LogCapture log;
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    if (each.pasted) {
      pin.paste(each.text);
    } else {
      pin.type(each.text);
    }
    // Up to the field's length all of it arrives, the NUL included.
    EXPECT_EQ(pin.field().text(), each.text.left(pin.field().maxLength()));
    // The field must be compared before this, since a refused send empties it.
    pin.submit();
    EXPECT_EQ(pin.problem(), typeFour);
    EXPECT_TRUE(pin.field().text().isEmpty());
    EXPECT_FALSE(lock->hasPIN());
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(record(), std::nullopt);
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_TRUE(model.setPIN.get());
  }
  // Lets queued work finish, so that anything it logs is in the capture before the records are
  // read.
  settle();
  for (const Platform::LogRecord& line : log.records()) {
    for (const Case& each : cases) {
      // Shorter texts are numbers any line may hold.
      if (each.text.size() >= 4) {
        // The size test also keeps out the empty text, which find() would report at position 0 of
        // any line.
        EXPECT_EQ(line.message.find(each.text.toStdString()), std::string::npos) << each.what;
      }
    }
  }
  ViewTests::saveGrab(*sheet, "Volunteer", "set-pin-refused");

  // The leading zero matters: a PIN handled as a number would shrink to 907.
  pin.typeAndSubmit("0907");
  EXPECT_TRUE(lock->hasPIN());
  EXPECT_TRUE(lock->isLocked());
  EXPECT_EQ(lockedFlag(), std::optional<SetupStore::Defaults::Value>(true));
  EXPECT_NE(record(), std::nullopt);
  EXPECT_FALSE(model.setPIN.get());
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_TRUE(pin.field().text().isEmpty());
}

TEST_F(PINSheetTest, FiveWrongPINsPauseEvenTheRightOneForThirtySeconds) {
  lockWith("2468");
  PINSheetDriver pin = leaving();
  // An empty try counts like any other.
  for (const char* wrong : {"1357", "", "24680", "246", "8642"}) {
    SCOPED_TRACE(wrong);
    pin.typeAndSubmit(wrong);
    EXPECT_EQ(pin.problem(), notThePIN);
    EXPECT_TRUE(pin.field().text().isEmpty());
    EXPECT_TRUE(lock->isLocked());
  }
  EXPECT_EQ(lock->pausedUntil(), start.advanced(30));

  // The pause covers its start and ends at 30 exactly: 29.9 is still refused, while 30 is accepted
  // below.
  for (const double after : {0.0, 12.0, 29.9}) {
    SCOPED_TRACE(after);
    now = start.advanced(after);
    pin.typeAndSubmit("2468");
    EXPECT_EQ(pin.problem(), notThePIN);
    EXPECT_TRUE(pin.field().text().isEmpty());
    EXPECT_TRUE(lock->isLocked());
    EXPECT_TRUE(sheet->isVisible());
  }
  // Five wrong tries were made before the pause, so a 0 here also shows that the count starts
  // afresh once the pause begins.
  EXPECT_EQ(lock->wrongTries(), 0) << "tries refused in the pause do not count";
  ViewTests::saveGrab(*sheet, "Volunteer", "leave-refused");

  now = start.advanced(30);
  pin.typeAndSubmit("2468");
  EXPECT_FALSE(lock->isLocked());
  EXPECT_EQ(lockedFlag(), std::optional<SetupStore::Defaults::Value>(false));
  EXPECT_FALSE(model.enterPIN.get());
  EXPECT_FALSE(sheet->isVisible());
}

TEST_F(PINSheetTest, FourWrongPINsThenTheRightOneUnlockAndStartTheCountAgain) {
  lockWith("2468");
  // Had the first round's four stayed counted, the second round's first wrong PIN would start a
  // pause and refuse the right one.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    // Each round has a new sheet, but the count lives in the lock, so opening a sheet does not
    // clear it.
    PINSheetDriver pin = leaving();
    for (const char* wrong : {"0000", "1111", "2222", "3333"}) pin.typeAndSubmit(wrong);
    // Four is one short of the five that start a pause.
    EXPECT_EQ(lock->wrongTries(), 4);
    pin.typeAndSubmit("2468");
    EXPECT_FALSE(lock->isLocked());
    EXPECT_EQ(pin.problem(), std::nullopt);
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_EQ(lock->wrongTries(), 0);
    EXPECT_EQ(lock->pausedUntil(), std::nullopt);
    // Locks again for the next round; the PIN is still set, so no new one is needed.
    lock->lock();
  }
}

TEST_F(PINSheetTest, ARelaunchIsStillLockedAndStillPausedAndReadsThePINFromTheKeyring) {
  setting().typeAndSubmit("1470");
  ASSERT_TRUE(lock->isLocked());
  PINSheetDriver pin = leaving();
  for (int wrong = 0; wrong < 5; ++wrong) pin.typeAndSubmit("9999");
  ASSERT_EQ(lock->pausedUntil(), start.advanced(30));

  now = start.advanced(10);
  // `lock` is a new object from here on, so what it reports below must have come from the keyring
  // and the defaults.
  launch();
  EXPECT_TRUE(lock->isLocked());
  EXPECT_TRUE(lock->hasPIN());
  EXPECT_TRUE(VolunteerLock::isLocked(defaults));
  EXPECT_EQ(lockedFlag(), std::optional<SetupStore::Defaults::Value>(true));
  PINSheetDriver again = leaving();
  // This is the right PIN, ten seconds into the pause. Had the pause been lost in the relaunch, it
  // would unlock.
  again.typeAndSubmit("1470");
  EXPECT_EQ(again.problem(), notThePIN);
  EXPECT_TRUE(lock->isLocked());

  // The pause still ends 30 seconds after the wrong tries, which is 20 seconds after the relaunch;
  // it does not begin again at launch.
  now = start.advanced(30);
  again.typeAndSubmit("1470");
  EXPECT_FALSE(lock->isLocked());
  EXPECT_FALSE(VolunteerLock::isLocked(defaults));
}

TEST_F(PINSheetTest, CancelOrEscapeClosesEitherUseAndChangesNothing) {
  enum class Use { setting, leaving };
  struct Case {
    const char* what;
    Use use;
    bool escape;
  };
  const std::vector<Case> cases = {{"set, Cancel", Use::setting, false},
                                   {"set, Escape", Use::setting, true},
                                   {"leave, Cancel", Use::leaving, false},
                                   {"leave, Escape", Use::leaving, true}};
  for (const Case& each : cases) {
    SCOPED_TRACE(each.what);
    // The setting cases run first, with no PIN stored. Before the first leaving case the lock gets
    // a PIN and one wrong try, so a cancel that cleared the count or added to it would show as 0
    // or 2 instead of 1.
    if (each.use == Use::leaving && !lock->hasPIN()) {
      lockWith("2468");
      leaving().typeAndSubmit("1111");
    }
    // Taken before the sheet opens, so a change made by opening it would be noticed too.
    const Kept before = kept();
    PINSheetDriver pin = each.use == Use::setting ? setting() : leaving();
    // A PIN each use would take, typed but not sent.
    pin.type("2468");
    if (each.escape) {
      QTest::keyClick(&pin.field(), Qt::Key_Escape);
    } else {
      pin.click("pin.cancel");
    }
    EXPECT_FALSE(sheet->isVisible());
    EXPECT_TRUE(pin.field().text().isEmpty());
    EXPECT_FALSE(model.setPIN.get());
    EXPECT_FALSE(model.enterPIN.get());
    EXPECT_TRUE(kept() == before);
  }
}

}  // namespace
}  // namespace PINSheetTests
