// The go-live sheet over a church's real studio: what it shows for the church's destinations and
// answers, what it hands the session and what the session says back. The upload measurement is
// scripted (the sheet only shows the session's offer); everything else is the real studio.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Live/Sheets/GoLiveSheet.h"
#include "QovVovividir/Live/Sheets/TickRow.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::GoLiveSheet;
using QovVovividir::TickRow;
using QovVovividir::WrappedText;
using Kind = Studio::SavedDestination::Kind;

// Each test first opens the studio with openReady(), saves the destinations it needs and then
// calls showSheet(), because the rows and their starting switches are made from what is stored at
// that moment. The helpers find widgets by object name and settle after a click or a flip, so the
// checks that follow read the sheet once it has caught up. The closed counter goes up when the
// sheet calls the close callback it was given.
class GoLiveSheetTest : public SheetFixtures::SheetTest {
 protected:
  // Saves a destination of the church as an earlier sheet would have, with a key or without.
  std::string saved(const std::string& id, Kind kind, bool keyed) {
    const Studio::SavedDestination destination(id, kind);
    // A result of nullopt means the session took the destination; anything else is the sentence it
    // refused with.
    EXPECT_EQ(rig->session().add(destination, "key-" + id), std::nullopt);
    if (!keyed) {
      // The destination goes in with a key and the key is then taken out of the store, which
      // leaves a saved destination that has none.
      EXPECT_TRUE(rig->session().keys().remove(id));
    }
    return id;
  }

  GoLiveSheet& showSheet() {
    // A second call replaces the sheet of the first, so pointers to the earlier sheet's widgets
    // must not be used after it.
    sheet = std::make_unique<GoLiveSheet>(main, *rig, close, &window);
    sheet->open();
    settle();
    return *sheet;
  }

  bool shown(const QString& name) const {
    QWidget* found = sheet->findChild<QWidget*>(name);
    // Visibility is asked relative to the sheet, so the answer does not depend on whether the
    // sheet itself is on screen. A widget that was never made counts as not shown, the same as a
    // hidden one.
    return found != nullptr && found->isVisibleTo(sheet.get());
  }
  QString text(const QString& name) { return child<WrappedText>(*sheet, name)->text(); }
  // Any button of the sheet: the kind choices are no kit buttons, and the kit's button has no
  // meta-object of its own to tell them apart by.
  QAbstractButton* button(const QString& name) { return child<QAbstractButton>(*sheet, name); }
  void click(const QString& name) {
    QTest::mouseClick(button(name), Qt::LeftButton);
    settle();
  }
  // Space turns the switch over and does not set it to a given state, so the result depends on
  // where it stood before. The focus comes first because the key has to land on the toggle.
  void flip(QCheckBox* toggle) {
    toggle->setFocus();
    QTest::keyClick(toggle, Qt::Key_Space);
    settle();
  }
  QLineEdit* field(const QString& name) { return child<QLineEdit>(*sheet, name); }
  void type(const QString& name, const QString& typed) {
    // Typing adds to what the field holds, so it is emptied first; typing an empty text therefore
    // just leaves the field empty.
    field(name)->clear();
    QTest::keyClicks(field(name), typed);
  }
  // Pastes the text as a person would, line breaks and all.
  void paste(const QString& name, const QString& pasted) {
    // This goes through the application's clipboard because simulated typing sends one Latin-1 key
    // per character, which cannot carry other scripts and is slow for long names.
    QApplication::clipboard()->setText(pasted);
    field(name)->clear();
    field(name)->setFocus();
    QTest::keyClick(field(name), Qt::Key_V, Qt::ControlModifier);
  }
  std::optional<std::string> problem() {
    // While the line is hidden the answer is nullopt, whatever text the widget still holds from an
    // earlier problem.
    if (!shown("golive.problem")) return std::nullopt;
    return text("golive.problem").toStdString();
  }
  std::unique_ptr<GoLiveSheet> sheet;
};

TEST_F(GoLiveSheetTest, WithoutDestinationsItRecordsOnlyAndClosesOnceLive) {
  openReady();
  showSheet();
  EXPECT_EQ(text("golive.title"), "Go live?");
  EXPECT_FALSE(shown("golive.note"));
  EXPECT_TRUE(shown("golive.record"));
  EXPECT_EQ(child<TickRow>(*sheet, "golive.record")->note(), "Saved here");
  EXPECT_EQ(child<WrappedText>(*sheet, "golive.record.name")->text(), "Record on this computer");
  EXPECT_TRUE(shown("golive.add"));
  EXPECT_FALSE(shown("golive.quality.block"));
  EXPECT_EQ(button("golive.go")->text(), "Go live");
  ViewTests::saveGrab(*sheet, "Sheets", "golive-empty");

  click("golive.go");
  EXPECT_TRUE(rig->session().isLive());
  // The record row was not touched, so this also proves that recording starts switched on.
  EXPECT_TRUE(rig->session().isRecording());
  EXPECT_FALSE(rig->session().isStreaming());
  EXPECT_FALSE(sheet->isVisible());
  // Exactly one call: going live must not report the closing a second time.
  EXPECT_EQ(closed, 1);
}

TEST_F(GoLiveSheetTest, RecordingOffWithNothingChosenIsRefusedAndTheSheetStays) {
  openReady();
  // The unkeyed destination starts off, so once recording is switched off nothing at all is
  // chosen, although the church does have a destination.
  saved("unkeyed", Kind::youTube, false);
  showSheet();
  flip(child<TickRow>(*sheet, "golive.record")->toggle());
  click("golive.go");
  EXPECT_EQ(problem(), "Choose where to stream, or record.");
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_FALSE(rig->session().isLive());
  EXPECT_EQ(closed, 0);
}

// A destination starts switched on exactly when its key is stored, and says so.
TEST_F(GoLiveSheetTest, KeyedDestinationsStartOnAndUnkeyedOnesWarnAndStartOff) {
  openReady();
  saved("keyed", Kind::youTube, true);
  saved("unkeyed", Kind::facebook, false);
  showSheet();
  TickRow* keyed = child<TickRow>(*sheet, "golive.destination.keyed");
  TickRow* unkeyed = child<TickRow>(*sheet, "golive.destination.unkeyed");
  // Both rows are used through their pointers below, so the test stops here if either is missing.
  ASSERT_TRUE(keyed && unkeyed);
  EXPECT_TRUE(keyed->isOn());
  EXPECT_EQ(keyed->note(), "Key saved");
  EXPECT_FALSE(keyed->warns());
  EXPECT_FALSE(unkeyed->isOn());
  EXPECT_EQ(unkeyed->note(), "No stream key");
  EXPECT_TRUE(unkeyed->warns());
  EXPECT_EQ(sheet->chosen(), (std::set<std::string>{"keyed"}));
  // A missing key only warns: the row can still be switched on, and it then counts as chosen.
  flip(unkeyed->toggle());
  flip(keyed->toggle());
  EXPECT_EQ(sheet->chosen(), (std::set<std::string>{"unkeyed"}));

  // A new showing forgets what was switched.
  sheet->dismiss();
  // The same sheet object is opened again, so the switches have to be worked out anew from the
  // stored keys: "keyed" returns to on and "unkeyed" to off.
  sheet->open();
  settle();
  EXPECT_EQ(sheet->chosen(), (std::set<std::string>{"keyed"}));
}

// Another device streams: the sheet only records, whatever rows were on before the answers came.
TEST_F(GoLiveSheetTest, ARecordsOnlyChurchStartsARecordingAndStreamsNothing) {
  openReady();
  saved("keyed", Kind::youTube, true);
  showSheet();
  // The row has to be on before the answers change, or the later check that nothing streams would
  // prove nothing.
  ASSERT_EQ(sheet->chosen(), (std::set<std::string>{"keyed"}));
  Studio::SetupAnswers answers;
  answers.sender = Studio::SetupAnswers::Sender::somethingElse;
  // The answers arrive while the sheet is open, so it has to change its title, rows and button in
  // place without being opened again.
  rig->setup().answer(answers, false);
  settle();
  EXPECT_EQ(text("golive.title"), "Start recording?");
  EXPECT_TRUE(shown("golive.note"));
  EXPECT_EQ(text("golive.note"), "Start the stream on your switcher too.");
  EXPECT_FALSE(shown("golive.destination.keyed"));
  EXPECT_FALSE(shown("golive.add"));
  EXPECT_FALSE(shown("golive.quality.block"));
  EXPECT_EQ(button("golive.go")->text(), "Start recording");
  ViewTests::saveGrab(*sheet, "Sheets", "golive-records-only");

  click("golive.go");
  EXPECT_TRUE(rig->session().isRecording());
  // The keyed destination was on when the sheet opened, and its row is now hidden; a choice left
  // over from it must not reach the session.
  EXPECT_FALSE(rig->session().isStreaming());
  EXPECT_EQ(closed, 1);
}

TEST_F(GoLiveSheetTest, SavingAPlatformIgnoresTheAddressAndSwitchesTheNewDestinationOn) {
  openReady();
  showSheet();
  click("golive.add");
  EXPECT_FALSE(shown("golive.add"));
  EXPECT_TRUE(shown("golive.add.form"));
  EXPECT_FALSE(shown("golive.add.address")) << "a platform needs no address";

  // The address typed for another server stays in the field but is not used for YouTube.
  click("golive.add.kind.custom");
  type("golive.add.address", "rtmp://example.org/live");
  // Going back to YouTube hides the address field but leaves its text, which sets up the check
  // that a platform does not pick it up.
  click("golive.add.kind.youTube");
  click("golive.add.save");
  // The first save has no key, so it is refused: the form stays open, the typed address is kept
  // and no destination is added.
  EXPECT_EQ(problem(), "Paste the stream key.");
  EXPECT_TRUE(shown("golive.add.form"));
  EXPECT_EQ(field("golive.add.address")->text(), "rtmp://example.org/live");
  EXPECT_TRUE(rig->session().destinations().empty());

  type("golive.add.key", "abcd-efgh");
  EXPECT_EQ(field("golive.add.key")->echoMode(), QLineEdit::Password);
  // text() gives the real key whatever the echo mode, so the masking is checked on displayText(),
  // which is what a person sees.
  EXPECT_NE(field("golive.add.key")->displayText(), "abcd-efgh");
  click("golive.add.save");
  EXPECT_EQ(problem(), std::nullopt);
  ASSERT_EQ(rig->session().destinations().size(), 1u);
  const Studio::SavedDestination added = rig->session().destinations()[0];
  EXPECT_EQ(added.kind, Kind::youTube);
  EXPECT_EQ(added.name, "YouTube");
  // The address typed for the custom server was still in the field at the save, so an empty
  // address here shows it was left out.
  EXPECT_EQ(added.address, std::nullopt);
  // The key is not part of the destination; it is kept in the key store under the destination's
  // id.
  EXPECT_EQ(rig->session().keys().read(added.id), "abcd-efgh");
  EXPECT_EQ(sheet->chosen(), (std::set<std::string>{added.id}));
  EXPECT_FALSE(shown("golive.add.form"));
  EXPECT_TRUE(shown("golive.add"));
  EXPECT_TRUE(shown(QString::fromStdString("golive.destination." + added.id)));
  // Only a successful save empties the fields; the refused one above left the address where it
  // was.
  EXPECT_EQ(field("golive.add.key")->text(), "");
  EXPECT_EQ(field("golive.add.address")->text(), "");

  // The form opens again on the kind chosen last.
  click("golive.add");
  // The last kind chosen was YouTube, so the address stays hidden until the custom kind is picked
  // again.
  EXPECT_FALSE(shown("golive.add.address"));
  click("golive.add.kind.custom");
  EXPECT_TRUE(shown("golive.add.address"));
}

// Addresses that are no RTMP server, with an enormous key: the session's sentence shows, the
// form keeps what was typed and nothing is kept.
TEST_F(GoLiveSheetTest, ABadServerAddressKeepsTheFormAndStoresNothing) {
  openReady();
  showSheet();
  click("golive.add");
  click("golive.add.kind.custom");
  // 64 * 1024 is 65,536 characters, more than the 32,767 a QLineEdit accepts by default, so the
  // size check below holds only while the key field allows a larger length.
  const QString hugeKey(64 * 1024, QChar('k'));
  // In order: nothing typed, a scheme without a host, a port above the highest possible 65535, and
  // a scheme that is not RTMP.
  const struct {
    const char* address;
    const char* sentence;
  } cases[] = {
      {"", "Type the server address."},
      {"rtmp://", "Type the server address."},
      {"rtmps://host:99999", "Type the server address."},
      {"javascript:alert(1)", "Type the server address."},
  };
  // The cases share one open form, which works because a refused save leaves it open; a case that
  // was accepted would close it and break those after it.
  for (const auto& given : cases) {
    SCOPED_TRACE(given.address);
    type("golive.add.address", given.address);
    // The key is set directly, since typing it would mean 65,536 key events in each case.
    field("golive.add.key")->setText(hugeKey);
    click("golive.add.save");
    EXPECT_EQ(problem(), given.sentence);
    EXPECT_TRUE(shown("golive.add.form"));
    EXPECT_EQ(field("golive.add.address")->text(), given.address);
    EXPECT_EQ(field("golive.add.key")->text().size(), hugeKey.size()) << "the key is not cut";
    EXPECT_TRUE(rig->session().destinations().empty());
  }
  ViewTests::saveGrab(*sheet, "Sheets", "golive-add-problem");
}

// What the scripted measurement makes the session offer, and the check button's word.
TEST_F(GoLiveSheetTest, TheQualityBlockShowsTheSessionsOfferForEachMeasuredUpload) {
  // The canvas is 1440 lines high, the size the sheet calls 2K, so the largest upload can lead to
  // an offer of it.
  openReady(StreamBase::CanvasSize(2560, 1440));
  saved("yt", Kind::youTube, true);
  // An upload of nullopt is a measurement that gave no number. It comes last, so it also shows
  // that a failed check replaces the result of the good one before it. The check before the loop
  // reads this entry as cases[3], so the index has to follow if the order changes.
  const struct {
    std::optional<std::int64_t> upload;
    const char* sentence;
    std::optional<const char*> use;
    const char* button;
  } cases[] = {
      {8'000'000, "Your internet is enough for 720p on YouTube.", std::nullopt, "Check again"},
      {2'000'000,
       "Your internet is slow for streaming, so the picture may stutter. Your recording is not "
       "affected.",
       std::nullopt, "Check again"},
      {60'000'000, "Your internet and YouTube can take 2K. Use 2K?", "Use 2K", "Check again"},
      {std::nullopt,
       "Your internet has not been checked, so YouTube gets 1080p at most. Check it to see what "
       "it can take.",
       std::nullopt, "Check your internet"},
  };
  showSheet();
  EXPECT_EQ(text("golive.quality"), QString(cases[3].sentence)) << "before any check";
  EXPECT_EQ(button("golive.quality.check")->text(), "Check your internet");
  for (const auto& given : cases) {
    SCOPED_TRACE(given.sentence);
    // The number must be scripted before the click, because the click starts the measurement that
    // reads it.
    scriptUpload(given.upload);
    click("golive.quality.check");
    // The measurement ends some time after the click. Waiting for the session and then settling
    // lets the sheet take up the new offer before its text is read.
    ASSERT_TRUE(settledUntil([&] { return !rig->session().checkingInternet(); }));
    settle();
    EXPECT_EQ(text("golive.quality"), QString(given.sentence));
    // The switch appears only where there is something larger to accept: with 60'000'000 it shows
    // "Use 2K", with the other three it is hidden.
    EXPECT_EQ(shown("golive.quality.use"), given.use.has_value());
    if (given.use) {
      EXPECT_EQ(child<QCheckBox>(*sheet, "golive.quality.use")->text(), *given.use);
    }
    EXPECT_EQ(button("golive.quality.check")->text(), given.button);
    if (given.use) ViewTests::saveGrab(*sheet, "Sheets", "golive-quality-use2k");
  }
}

// While the measurement runs the button cannot start another; the sheet does not wait for it.
TEST_F(GoLiveSheetTest, TheCheckButtonWaitsForTheMeasurementWithoutHoldingTheSheet) {
  openReady();
  saved("yt", Kind::youTube, true);
  showSheet();
  // This measurement stays open until the test calls answer, so the state in between can be looked
  // at for as long as needed.
  scriptWaitingUpload();
  click("golive.quality.check");
  EXPECT_EQ(button("golive.quality.check")->text(), QString::fromUtf8("Checking your internet…"));
  EXPECT_FALSE(button("golive.quality.check")->isEnabled());
  EXPECT_TRUE(sheet->isVisible());
  // The click must already have started the measurement, which is what fills answer; calling it
  // while empty would throw.
  ASSERT_TRUE(answer);
  answer(20'000'000);
  ASSERT_TRUE(settledUntil([&] { return !rig->session().checkingInternet(); }));
  settle();
  EXPECT_EQ(button("golive.quality.check")->text(), "Check again");
  EXPECT_TRUE(button("golive.quality.check")->isEnabled());
}

TEST_F(GoLiveSheetTest, NamesReachTheSessionAsTypedAndAnEmptyOneRunsAsService) {
  openReady();
  const QString longName(10'000, QChar('n'));
  // An empty name becomes "Service"; 10,000 characters arrive uncut; line break, tab, control
  // character and letters outside Latin-1 arrive unchanged.
  const struct {
    QString typed;
    std::string run;
  } cases[] = {
      {"", "Service"},
      {longName, longName.toStdString()},
      {"Morning\nworship\t\x01 \u05e9\u05dc\u05d5\u05dd", "Morning\nworship\t\x01 \u05e9\u05dc\u05d5\u05dd"},
  };
  for (const auto& given : cases) {
    // The trace is cut to 20 bytes so that a failure does not print the whole long name.
    SCOPED_TRACE(given.run.substr(0, 20));
    // Going live closes the sheet, so each round needs a new one.
    showSheet();
    paste("golive.name", given.typed);
    click("golive.go");
    // The run is read through a pointer on the next line, so the test has to stop if the service
    // did not start; the sheet's problem is printed as the reason.
    ASSERT_TRUE(rig->session().isLive()) << problem().value_or("");
    EXPECT_EQ(rig->session().run()->name, given.run);
    // The service must be over before the next round can go live.
    endService();
  }
}

// Escape cancels; Return, even in the name field, starts nothing.
TEST_F(GoLiveSheetTest, EscapeCancelsAndReturnStartsNothing) {
  openReady();
  showSheet();
  field("golive.name")->setFocus();
  QTest::keyClick(field("golive.name"), Qt::Key_Return);
  // A QDialog presses its default button on Return, so this fails as soon as a button of the sheet
  // becomes the default.
  QTest::keyClick(sheet.get(), Qt::Key_Return);
  settle();
  EXPECT_FALSE(rig->session().isLive());
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(closed, 0);
  QTest::keyClick(sheet.get(), Qt::Key_Escape);
  settle();
  EXPECT_FALSE(sheet->isVisible());
  EXPECT_EQ(closed, 1);
  EXPECT_FALSE(rig->session().isLive());
}

}  // namespace
