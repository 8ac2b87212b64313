/*
 * Drives the stream form with keys, clicks and clipboard reads, and checks what reaches the week's
 * plan, the church's store and the desktop. Apart from the check of designUrl, which needs no
 * studio, a test opens a week first and then builds the form, because the form works on that rig
 * and model. Input goes into the widgets, the loop is settled, and the result is read back through
 * stored(), which loads the plan from the store and not from the form. Edits made through the rig
 * run the other way and must show up in the widgets. The clock is a member that tests move by
 * hand.
 */
#include <gtest/gtest.h>

#include <QClipboard>
#include <QComboBox>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimeEdit>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/Kit/Controls/IconButton.h"
#include "QovVovividir/Kit/Fields/DesktopActions.h"
#include "QovVovividir/Kit/Fields/FilePicker.h"
#include "QovVovividir/Pieces/Workspace/OfflineWorkspace.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/NotingFileManager.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "QovVovividir/Support/ShownWindow.h"
#include "QovVovividir/ThisSunday/Order/SundayPartsFixture.h"
#include "QovVovividir/ThisSunday/Stream/StartPicker.h"
#include "QovVovividir/ThisSunday/Stream/StreamForm.h"
#include "QovVovividir/ThisSunday/Stream/ThumbnailBox.h"
#include "QovVovividir/ThisSunday/Stream/ThumbnailPicture.h"
#include "Support/DBus/PrivateBusDaemon.h"
#include "Support/Documents/OutsizePictures.h"
#include "Support/FaultyFileSystem.h"
#include "Support/ScopedVariables.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::DesktopActions;
using QovVovividir::StartPicker;
using QovVovividir::StreamForm;
using QovVovividir::ThisSundayModel;
using QovVovividir::ThumbnailBox;
using Studio::SundayPlan;

// Wednesday 23 December 2026, 18:00 UTC.
const Platform::Date wednesday{819'741'600};
// Sunday 27 December 2026, 11:30 UTC: an hour and a half into a 10:00 service.
const Platform::Date duringService{820'063'800};

using ViewTests::OpenedAddresses;

using ViewTests::NotingFileManager;

// Holds what the form borrows: the model, the desktop actions on a private bus, and the workspace.
// The form takes the rig, the model and the desktop by reference, so they must outlive it, and a
// test that replaces the rig has to drop the form first.
class StreamFormTest : public SundayPartsFixtures::SundayPartsTest {
 protected:
  // Day names and times are compared as English text, so the default locale is fixed here and not
  // taken from the machine. A test may change it again; TearDown puts the C locale back.
  void SetUp() override {
    SundayPartsTest::SetUp();
    QLocale::setDefault(QLocale(QStringLiteral("en_US")));
  }

  // Takes things down in the reverse of how they lean on each other: an open dialog, the form, the
  // workspace, the studio, then the desktop's bus connection.
  void TearDown() override {
    // A test that stops at a failed assertion can leave the file dialog open, and it would still
    // be there for the next test.
    if (QFileDialog* left =
            ViewTests::shownWindow<QFileDialog>(QovVovividir::FilePicker::dialogId)) {
      left->reject();
    }
    form.reset();
    // The model holds a plain pointer to the workspace, so it is cleared before the workspace
    // goes. There is no model when a test never called openWeek, as with the designUrl cases.
    if (model) model->workspace.set(nullptr);
    workspace.reset();
    SundayPartsTest::TearDown();
    desktop.reset();
    // Qt keeps named connections for the whole process. Were the name not given up, the next
    // test's connectToBus would get this old connection back instead of one to its own bus.
    QDBusConnection::disconnectFromBus(QString::fromUtf8(desktopConnection));
    QLocale::setDefault(QLocale::c());
  }

  // Opens a studio with a single numbered part and a model whose clock reads the member now at
  // each call, so a test changes the time by assigning to it. Call it before makeForm or startAt,
  // which use the rig.
  void openWeek() {
    openParts(SundayPartsFixtures::numberedParts(1));
    model = std::make_unique<ThisSundayModel>(defaults, [this] { return now; });
  }

  // Builds the form on the current rig and shows it, since the plan is loaded into the fields on
  // showing. To build a second one, reset the first: assigning to the pointer alone would create
  // the new form while the old one is still alive and reacting.
  void makeForm() {
    form = std::make_unique<StreamForm>(*rig, *model, *desktop);
    form->resize(720, 620);
    form->show();
    settleAll();
  }

  // The church's boards, whose web address is the maker's.
  void makeWorkspace() {
    workspace = SundayPartsFixtures::offlineWorkspace(main, *rig, folders, folder / "Library",
                                                      folder / "Sermon upload");
    // The form is not told directly. It has to notice the workspace through the model, even when
    // it is already on screen.
    model->workspace.set(workspace.get());
    settleAll();
  }

  // Gives null both when no child has the name and when the child is of another type. The
  // accessors below dereference the result, so they need a form; showing() checks for null itself.
  template <class T>
  T* inForm(const char* name) const {
    return dynamic_cast<T*>(form->findChild<QWidget*>(QString::fromUtf8(name)));
  }
  QLineEdit& title() const { return *inForm<QLineEdit>("sunday.title"); }
  QPlainTextEdit& details() const { return *inForm<QPlainTextEdit>("sunday.details"); }
  QComboBox& weekday() const { return *inForm<QComboBox>("sunday.weekday"); }
  QTimeEdit& time() const { return *inForm<QTimeEdit>("sunday.time"); }
  ThumbnailBox& box() const { return *inForm<ThumbnailBox>("sunday.thumbnail"); }
  bool notSetShown() const {
    for (QLabel* label : form->findChildren<QLabel*>()) {
      // isVisibleTo asks whether the label would show if the form did, so the answer does not
      // depend on the form's own window being visible.
      if (label->text() == StartPicker::notSetYet) return label->isVisibleTo(form.get());
    }
    return false;
  }
  bool showing(const char* name) const {
    const auto* found = inForm<QWidget>(name);
    return found != nullptr && found->isVisibleTo(form.get());
  }

  // The form's copy button of that help text, pressed.
  void copyWith(const QString& help) {
    // The copy buttons are told apart by their tooltips, so a changed help text must be changed in
    // the tests too.
    for (QWidget* each : form->findChildren<QWidget*>()) {
      auto* button = dynamic_cast<QovVovividir::IconButton*>(each);
      if (button == nullptr || button->toolTip() != help) continue;
      QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
      settleAll();
      // Leaves after the first match, so the failure below is reached only when no button carries
      // that help text.
      return;
    }
    ADD_FAILURE() << "no copy button " << help.toStdString();
  }
  static std::string clipboard() { return QGuiApplication::clipboard()->text().toStdString(); }

  // Types at the cursor, adding to what the field already holds, and settles once after the last
  // key. To see the effect of single keys, call it once for each letter.
  void typeInto(QWidget& widget, const QString& text) {
    widget.setFocus();
    QTest::keyClicks(&widget, text);
    settleAll();
  }
  // Return goes to the title field wherever the focus is, because in the description it is only a
  // line break.
  void pressReturn() {
    QTest::keyClick(&title(), Qt::Key_Return);
    settleAll();
  }
  // The plan as the church's store holds it now.
  SundayPlan stored() const { return SundayPlan::load(*store()).value.value_or(SundayPlan{}); }

  // Sets the start through the rig, past the pickers. Weekdays count from Sunday as 1 to Saturday
  // as 7, so 4, 18, 45 is Wednesday at 18:45.
  void startAt(std::int64_t weekdayNumber, std::int64_t hour, std::int64_t minute) {
    rig->sunday().edit([&](SundayPlan& plan) {
      plan.start = SundayPlan::Start{weekdayNumber, hour, minute};
    });
    settleAll();
  }

  fs::path picture(const std::string& name, QColor colour = Qt::darkCyan) {
    const fs::path file = folder / "Pictures" / name;
    ViewTests::savePicture(file, colour);
    return file;
  }
  // Chooses the file through "Choose picture" as the person does in the open panel.
  void choose(const fs::path& file) {
    QTest::mouseClick(inForm<QWidget>("sunday.thumbnail.choose"), Qt::LeftButton);
    settleAll();
    auto* dialog = ViewTests::shownFilePicker();
    // An assertion in a helper ends only the helper. The calling test carries on, so callers check
    // the thumbnail themselves where they depend on it.
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->labelText(QFileDialog::Accept).toStdString(), StreamForm::pickerTitle);
    ViewTests::answerFilePicker(file.parent_path(),
                                QString::fromStdString(file.filename().string()));
    settleAll();
  }
  // The picture arrives some time after the thumbnail is set, so this settles again and again
  // until the box has one. False means that none came within the wait.
  bool pictured() {
    return eventually([&] {
      settleAll();
      return !box().picture().isNull();
    });
  }

  void grab(std::string_view state) { ViewTests::saveGrab(*form, "SundayStream", state); }

  static constexpr const char* desktopConnection = "stream form desktop";
  // With the zone at UTC, the two fixed dates above read as the wall times in their comments, and
  // a 10:00 start is 10:00 UTC.
  const TestSupport::ScopedVariables words{
      {{"LC_ALL", std::string("en_US.UTF-8")}, {"TZ", std::string("UTC")}}};
  Platform::Date now = wednesday;
  // A bus without a file manager unless a test adds one.
  TestSupport::PrivateBusDaemon bus;
  // Members are initialised in the order they are declared, so the bus has to stay above this: its
  // address is needed here.
  std::unique_ptr<DesktopActions> desktop =
      std::make_unique<DesktopActions>(QDBusConnection::connectToBus(
          QString::fromStdString(bus.address()), QString::fromUtf8(desktopConnection)));
  // Lets every write through until a test says otherwise; outlives the studio that writes.
  TestSupport::FaultyFileSystem files{TestSupport::FileStep::rename};
  std::unique_ptr<QovVovividir::WorkspaceModels> workspace;
  std::unique_ptr<StreamForm> form;
};

// Each way the words reach the plan, and that the title alone is not written at each key.
TEST_F(StreamFormTest, TheWordsAreSavedOnReturnOnLeavingAndWithTheDescription) {
  struct Case {
    const char* how;
    std::function<void()> trigger;
    std::string details;
  };
  // Each case types the same title and then does one thing that should save it. The last types
  // only in the description, which must take the waiting title along with it.
  const std::vector<Case> cases{
      {"Return", [this] { pressReturn(); }, ""},
      {"the next step",
       [this] {
         // Hiding the form stands for going on to the next step.
         form->hide();
         settleAll();
       },
       ""},
      {"a letter of description", [this] { typeInto(details(), QStringLiteral("A")); }, "A"},
  };
  openWeek();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.how);
    // The week is shared by the cases, so the words saved by the one before are cleared. Otherwise
    // the check for a still empty title would fail from the second case on.
    rig->sunday().edit([](SundayPlan& plan) { plan.title.clear(), plan.details.clear(); });
    makeForm();
    typeInto(title(), QStringLiteral("  Hope in the Waiting "));
    // Typing alone has not written the title. This must be read before the trigger runs.
    EXPECT_EQ(stored().title, "");
    each.trigger();
    // The spaces at both ends are kept: the title is stored as typed, not trimmed.
    EXPECT_EQ(stored().title, "  Hope in the Waiting ");
    EXPECT_EQ(stored().details, each.details);
    // The old form goes before the next round clears the plan, so it cannot react to that edit or
    // write its own words back.
    form.reset();
  }
}

TEST_F(StreamFormTest, EachKeyInTheDescriptionWritesThePlan) {
  openWeek();
  makeForm();
  std::string typed;
  // One letter at a time, with the store read after each. The assertion stops at the first letter
  // that is not written, since the later comparisons would then fail as well.
  for (const char letter : std::string("Come as you are")) {
    typeInto(details(), QString(QChar(letter)));
    typed += letter;
    ASSERT_EQ(stored().details, typed);
  }
  // Return in the description is a line break, written like any other key.
  QTest::keyClick(&details(), Qt::Key_Return);
  settleAll();
  EXPECT_EQ(stored().details, typed + "\n");
}

// Showing the form again shows the plan, and loading it writes nothing of what was left typed.
TEST_F(StreamFormTest, ShowingTheFormLoadsThePlanOverWhatWasLeftTyped) {
  openWeek();
  rig->sunday().edit([](SundayPlan& plan) {
    plan.title = "Advent 4";
    plan.details = "Carols\nand candles";
  });
  makeForm();
  EXPECT_EQ(title().text().toStdString(), "Advent 4");
  EXPECT_EQ(details().toPlainText().toStdString(), "Carols\nand candles");
  // Hiding saves the words, so it is settled before the field is changed; the text set next can
  // then not be picked up by that save.
  form->hide();
  settleAll();
  title().setText(QStringLiteral("typed while away"));
  form->show();
  settleAll();
  EXPECT_EQ(title().text().toStdString(), "Advent 4");
  // Had the load written the field back, or showing saved before loading, the store would now hold
  // the text set while the form was hidden.
  EXPECT_EQ(stored().title, "Advent 4");
}

TEST_F(StreamFormTest, CopyButtonsLeaveOnePlainTextOnTheClipboard) {
  openWeek();
  makeForm();
  // Gives the clipboard something to lose, so the empty string below shows that copying an empty
  // title replaced it.
  QGuiApplication::clipboard()->setText(QStringLiteral("earlier"));
  copyWith(QStringLiteral("Copy title"));
  EXPECT_EQ(clipboard(), "");
  copyWith(QStringLiteral("Copy day and time"));
  // Without a start there is no day to copy, and the button gives this sentence in place of a
  // date.
  EXPECT_EQ(clipboard(), "Set the service time");

  typeInto(title(), QStringLiteral("Not saved yet"));
  typeInto(details(), QStringLiteral("Typed"));
  struct Case {
    const char* help;
    Platform::Date at;
    std::string copied;
  };
  // Weekday 1 is Sunday, and seen from Wednesday 23 December the next one is the 27th. At 11:30
  // that day the service is 90 minutes old, so the text must not jump ahead to 3 January.
  startAt(1, 10, 0);
  for (const Case& each : std::vector<Case>{
           {"Copy title", wednesday, "Not saved yet"},
           {"Copy description", wednesday, "Typed"},
           {"Copy day and time", wednesday, "Sunday, December 27 at 10:00\u202fAM"},
           // Still that day's service up to two hours after it began.
           {"Copy day and time", duringService, "Sunday, December 27 at 10:00\u202fAM"},
       }) {
    SCOPED_TRACE(each.help);
    // Only the clock moves and nothing tells the form, so the day has to be worked out when the
    // button is pressed.
    now = each.at;
    copyWith(QString::fromUtf8(each.help));
    EXPECT_EQ(clipboard(), each.copied);
  }
}

TEST_F(StreamFormTest, WithoutAStartThePickersShowSundayAtTenUntilTheFirstChange) {
  struct Case {
    const char* change;
    std::function<void()> make;
    SundayPlan::Start stored;
  };
  const std::vector<Case> cases{
      {"a time alone",
       [this] {
         // Only the time is touched, yet the stored start needs a weekday as well: it takes the
         // Sunday on show, giving 1, 9, 15.
         time().setTime(QTime(9, 15));
         settleAll();
       },
       {1, 9, 15}},
      {"a weekday alone",
       [this] {
         weekday().setFocus();
         // One step down from Sunday is Monday, stored as 2 with the 10:00 on show.
         QTest::keyClick(&weekday(), Qt::Key_Down);
         settleAll();
       },
       {2, 10, 0}},
  };
  openWeek();
  for (const Case& each : cases) {
    SCOPED_TRACE(each.change);
    // The case before stored a start, and the pickers show their defaults only when the plan has
    // none.
    rig->sunday().edit([](SundayPlan& plan) { plan.start.reset(); });
    makeForm();
    EXPECT_EQ(weekday().currentData().toInt(), 1);
    EXPECT_EQ(weekday().currentText().toStdString(), "Sunday");
    // Sunday at ten is only shown so far; the label checked next says that nothing is set.
    EXPECT_EQ(time().time(), QTime(10, 0));
    EXPECT_TRUE(notSetShown());
    // Compares addresses to pick out the first case, which works because the loop takes its
    // elements by reference.
    if (&each == &cases.front()) grab("empty");
    each.make();
    EXPECT_EQ(stored().start, each.stored);
    EXPECT_FALSE(notSetShown());
    form.reset();
  }
}

TEST_F(StreamFormTest, TheWeekdayMenuBeginsOnSundayInEveryLocale) {
  struct Case {
    const char* locale;
    std::vector<std::string> names;
  };
  openWeek();
  for (const Case& each : std::vector<Case>{
           {"en_US",
            {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}},
           // Weeks begin on Monday here, and on Saturday in Egypt.
           {"de_DE",
            {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"}},
           {"ar_EG", {}},
       }) {
    SCOPED_TRACE(each.locale);
    // Set before the form is built, so that its menu is filled in this language.
    QLocale::setDefault(QLocale(QString::fromUtf8(each.locale)));
    makeForm();
    std::vector<std::string> names;
    for (int index = 0; index < weekday().count(); ++index) {
      // The stored number follows the position, 1 for the first entry to 7 for the last, and not
      // the locale's own first day of the week.
      EXPECT_EQ(weekday().itemData(index).toInt(), index + 1);
      names.push_back(weekday().itemText(index).toStdString());
    }
    ASSERT_EQ(names.size(), 7U);
    // Qt counts days from Monday as 1, so its 7 is Sunday, while in the plan 7 is Saturday.
    EXPECT_EQ(names.front(), QLocale().dayName(7).toStdString());
    // The Arabic case lists no names; it is held to the count, the numbers and Qt's own word for
    // Sunday.
    if (!each.names.empty()) {
      EXPECT_EQ(names, each.names);
    }
    // The last entry is Saturday, 7, and is stored so.
    weekday().setFocus();
    QTest::keyClick(&weekday(), Qt::Key_End);
    settleAll();
    EXPECT_EQ(stored().start->weekday, 7);
    form.reset();
  }
}

TEST_F(StreamFormTest, ThePlansStartIsShownAndATimeKeepsItsWeekday) {
  openWeek();
  startAt(4, 18, 45);
  makeForm();
  EXPECT_EQ(weekday().currentText().toStdString(), "Wednesday");
  EXPECT_EQ(time().time(), QTime(18, 45));
  EXPECT_FALSE(notSetShown());
  // Changing only the time must leave the weekday at 4 and not fall back to the Sunday shown for
  // an empty plan.
  time().setTime(QTime(19, 0));
  settleAll();
  EXPECT_EQ(stored().start, (SundayPlan::Start{4, 19, 0}));
}

TEST_F(StreamFormTest, DesignUrlAddsThePathAndTheNewQuery) {
  // The path is added below the base whether or not that ends in a slash, so "/app" becomes
  // "/app/rozuva/designs" and is not replaced. A query in the base gives way to new=1, a fragment
  // stays, and an escaped slash stays escaped.
  const std::vector<std::pair<std::string, std::string>> cases{
      {"https://web.example/app/", "https://web.example/app/rozuva/designs?new=1"},
      {"https://web.example/app", "https://web.example/app/rozuva/designs?new=1"},
      {"https://web.example", "https://web.example/rozuva/designs?new=1"},
      {"https://web.example/app/?from=menu", "https://web.example/app/rozuva/designs?new=1"},
      {"https://web.example/app/#top", "https://web.example/app/rozuva/designs?new=1#top"},
      {"https://web.example/a%2Fb/", "https://web.example/a%2Fb/rozuva/designs?new=1"},
  };
  for (const auto& [base, designs] : cases) {
    const QUrl made = StreamForm::designUrl(QUrl(QString::fromStdString(base)));
    EXPECT_TRUE(made.isValid()) << base;
    EXPECT_EQ(made.toString(QUrl::FullyEncoded).toStdString(), designs) << base;
  }
}

TEST_F(StreamFormTest, MakeAThumbnailIsOfferedWithTheWebAddressAndOpensTheDesigns) {
  openWeek();
  makeForm();
  EXPECT_TRUE(showing("sunday.thumbnail"));
  EXPECT_TRUE(showing("sunday.thumbnail.choose"));
  // Without a workspace there is no web address to open, so the button is not offered.
  EXPECT_FALSE(showing("sunday.thumbnail.make"));

  OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
  // The workspace comes after the form on purpose: the button must appear in a form already on
  // screen.
  makeWorkspace();
  ASSERT_TRUE(showing("sunday.thumbnail.make"));
  auto* make = inForm<QWidget>("sunday.thumbnail.make");
  EXPECT_EQ(make->toolTip().toStdString(), StreamForm::makeHelp);
  QTest::mouseClick(make, Qt::LeftButton, {}, make->rect().center());
  settleAll();
  EXPECT_EQ(opened.addresses,
            std::vector<std::string>{"http://127.0.0.1:1/web/rozuva/designs?new=1"});
}

TEST_F(StreamFormTest, AChosenPictureIsTheThumbnailUntilItsFileGoes) {
  openWeek();
  makeForm();
  EXPECT_FALSE(box().isEnabled());
  EXPECT_EQ(box().toolTip().toStdString(), ThumbnailBox::noneChosen);

  choose(picture("from the designer"));
  const std::optional<Platform::Url> stored = rig->sunday().thumbnail();
  ASSERT_TRUE(stored.has_value());
  // The chosen file's name has no extension, so the .png shows that the thumbnail is not simply
  // the chosen path.
  EXPECT_EQ(stored->filePath()->extension(), ".png");
  EXPECT_TRUE(box().isEnabled());
  EXPECT_EQ(box().toolTip().toStdString(), ThumbnailBox::showIt);
  ASSERT_TRUE(pictured());
  EXPECT_EQ(box().picture().size(), QSize(320, 180));
  typeInto(title(), QStringLiteral("Hope in the Waiting"));
  startAt(1, 10, 30);
  typeInto(details(), QStringLiteral("Join us for carols."));
  grab("filled");

  form->hide();
  // The file vanishes while the form is hidden, and showing it again must look at the disk anew:
  // the box is disabled and the picture it held is dropped.
  fs::remove(*stored->filePath());
  form->show();
  settleAll();
  EXPECT_FALSE(box().isEnabled());
  EXPECT_EQ(box().toolTip().toStdString(), ThumbnailBox::noneChosen);
  EXPECT_TRUE(box().picture().isNull());
}

// Files that give no picture show the words in a box still pressable, and hold nothing up.
TEST_F(StreamFormTest, AThumbnailThatGivesNoPictureShowsTheWords) {
  openWeek();
  const fs::path whole = picture("whole.png");
  const fs::path cut = folder / "cut.png";
  fs::copy_file(whole, cut);
  // Half of a real PNG still starts like a picture but runs out of data on the way.
  fs::resize_file(cut, fs::file_size(whole) / 2);
  const fs::path pipe = folder / "pipe.png";
  // Opening a pipe for reading normally waits until somebody writes to it, and here nobody does,
  // so a careless read would hang.
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  const fs::path huge = folder / "huge.png";
  // At four bytes a pixel, 70000 by 70000 would need about 19.6 GB once decoded, so the file has
  // to be turned down and not unpacked.
  std::ofstream(huge, std::ios::binary) << TestSupport::outsizePicture("png", 70000, 70000);
  const fs::path text = folder / "words.png";
  std::ofstream(text) << "not a picture";
  const fs::path good = picture("good.png", Qt::red);
  makeForm();
  for (const fs::path& file : {pipe, cut, huge, text}) {
    SCOPED_TRACE(file.filename().string());
    // Puts the path straight into the plan, past the file dialog, so the form meets files that
    // choosing might not let through.
    rig->sunday().edit([&](SundayPlan& plan) { plan.thumbnail = file.string(); });
    settleAll();
    // A pipe is no thumbnail file at all; the others are files that give no picture.
    EXPECT_EQ(box().isEnabled(), file != pipe);
    // Pictures are read one after another: once a later one is back, the box has its answer.
    QObject reader;
    bool read = false;
    // The box has no picture before its read ends as well as after a failed one, so the check
    // below means nothing until this later read has come back.
    QovVovividir::readThumbnailPicture(main, good, &reader, [&](const QImage&) { read = true; });
    ASSERT_TRUE(eventually([&] {
      QApplication::processEvents();
      return read;
    }));
    settleAll();
    EXPECT_TRUE(box().picture().isNull());
  }
  // After the four bad files a good one must still show, so none of them has blocked the reading.
  rig->sunday().edit([&](SundayPlan& plan) { plan.thumbnail = good.string(); });
  EXPECT_TRUE(pictured());
}

TEST_F(StreamFormTest, TheBoxShowsTheFileInTheFileManagerOrElseItsFolder) {
  ASSERT_EQ(bus.failure(), "");
  openWeek();
  makeForm();
  choose(picture("thumb.png"));
  const fs::path file = *rig->sunday().thumbnail()->filePath();
  OpenedAddresses opened({QStringLiteral("file")});

  // Nobody on the bus offers the file manager service yet, so the press has to fall back to
  // opening the folder.
  QTest::mouseClick(&box(), Qt::LeftButton, {}, box().rect().center());
  ASSERT_TRUE(eventually([&] {
    QApplication::processEvents();
    return !opened.addresses.empty();
  }));
  EXPECT_EQ(opened.addresses,
            std::vector<std::string>{
                QUrl::fromLocalFile(QString::fromStdString(file.parent_path().string()))
                    .toString()
                    .toStdString()});

  NotingFileManager manager;
  // A second connection under its own name lets the file manager be a separate party on the same
  // bus as the form's desktop actions.
  QDBusConnection own =
      QDBusConnection::connectToBus(QString::fromStdString(bus.address()), "file manager");
  ASSERT_TRUE(
      own.registerVirtualObject(QString::fromUtf8(DesktopActions::fileManagerPath), &manager));
  // The service name is claimed after the object is in place, so a call that finds the name also
  // finds something to answer it.
  ASSERT_TRUE(own.registerService(QString::fromUtf8(DesktopActions::fileManagerService)));
  QTest::mouseClick(&box(), Qt::LeftButton, {}, box().rect().center());
  ASSERT_TRUE(eventually([&] {
    QApplication::processEvents();
    return !manager.shown.empty();
  }));
  // The file manager is handed the file itself, where the fallback could only open the folder
  // around it.
  EXPECT_EQ(manager.shown.front(),
            QStringList{QUrl::fromLocalFile(QString::fromStdString(file.string())).toString()});
  // Still the one address from the first press: the folder is not opened as well when the file
  // manager answers.
  EXPECT_EQ(opened.addresses.size(), 1U);
  // The connection outlives this function inside Qt until it is disconnected, so the object is
  // withdrawn before it goes out of scope.
  own.unregisterObject(QString::fromUtf8(DesktopActions::fileManagerPath));
  QDBusConnection::disconnectFromBus(QStringLiteral("file manager"));
}

TEST_F(StreamFormTest, LongWordsWithStrayCharactersAreKeptAndCopiedAsTyped) {
  openWeek();
  makeForm();
  QString line = QStringLiteral("Psalm 23 ");
  // A zero character, a bare line feed and a carriage return pair in each 19-character piece;
  // 55189 pieces pass the 1048576 wanted.
  line.append(QChar(0)).append(QStringLiteral("\nand on\r\n"));
  QString large;
  while (large.size() < (1 << 20)) large += line;
  // A QLineEdit cuts text at 32767 characters by default, so the comparison below also depends on
  // the form having raised that limit.
  title().setText(large);
  details().setPlainText(large);
  pressReturn();
  EXPECT_EQ(stored().title, large.toStdString());
  // Compared with the editor's own text and not with the original, because a QPlainTextEdit turns
  // the different line endings into its own line breaks.
  EXPECT_EQ(stored().details, details().toPlainText().toStdString());
  copyWith(QStringLiteral("Copy title"));
  EXPECT_EQ(QGuiApplication::clipboard()->text(), large);
}

TEST_F(StreamFormTest, TabRunsFromTheTitleThroughTheTimeToTheDescription) {
  openWeek();
  makeForm();
  form->activateWindow();
  // Keyboard focus is given only in an active window; without this wait focusWidget() could be
  // null.
  ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
  title().setFocus();
  settleAll();
  std::vector<std::string> visited{QApplication::focusWidget()->objectName().toStdString()};
  // Five presses are enough: the weekday, three parts of the time, the description. The limit of
  // eight ends the loop if the description is never reached.
  for (int press = 0; press < 8 && visited.back() != "sunday.details"; ++press) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    const std::string focused = QApplication::focusWidget()->objectName().toStdString();
    // The time's hour, minute and day-half are one stop.
    if (focused != visited.back()) visited.push_back(focused);
  }
  EXPECT_EQ(visited, (std::vector<std::string>{"sunday.title", "sunday.weekday", "sunday.time",
                                               "sunday.details"}));
}

TEST_F(StreamFormTest, EverythingTheStepSetsIsThereForTheNextStudio) {
  openWeek();
  makeForm();
  typeInto(title(), QStringLiteral("Christmas Eve"));
  pressReturn();
  typeInto(details(), QStringLiteral("Candles at the door"));
  time().setTime(QTime(16, 30));
  weekday().setFocus();
  QTest::keyClick(&weekday(), Qt::Key_End);
  choose(picture("candles.png"));
  settleAll();
  // The form refers to the rig, so it goes before the rig is shut down and replaced.
  form.reset();
  rig->shutdown();
  rig.reset();
  open();
  // The plan is read only once the new studio has launched. It can then have come only from what
  // the first one saved.
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  const SundayPlan& plan = rig->sunday().plan();
  EXPECT_EQ(plan.title, "Christmas Eve");
  EXPECT_EQ(plan.details, "Candles at the door");
  EXPECT_EQ(plan.start, (SundayPlan::Start{7, 16, 30}));
  EXPECT_TRUE(rig->sunday().thumbnail().has_value());
  makeForm();
  EXPECT_EQ(title().text().toStdString(), "Christmas Eve");
  EXPECT_EQ(weekday().currentText().toStdString(), "Saturday");
  EXPECT_TRUE(pictured());
}

// A save the disk refused is written by the next Return, though the words did not change.
TEST_F(StreamFormTest, AFailedSaveIsWrittenOnTheNextReturn) {
  openWeek();
  rig->shutdown();
  // The new studio uses the same folders and lock, so the old one is closed before it is built.
  rig.reset();
  // Writes have to succeed while the studio launches; the refusal is switched on only after the
  // form is up.
  files.limit = 0;
  // Built by hand instead of through open() so that the store writes through the file system this
  // test controls.
  rig = std::make_unique<Studio::Rig>(
      std::make_unique<SetupStore::SetupStore>(
          folders.setups(), account, church, Studio::Rig::kinds(), [] { return false; }, nullptr,
          "UTC", Platform::Date::now, files),
      folders, lock, [this](std::shared_ptr<SoundKit::SoundEngine>) { return maker; },
      std::make_shared<InputKit::DeviceCatalog>(), defaults, Studio::SecretStore::memory(), false,
      StreamBase::CanvasSize::hd, main, [](const Telemetry::TelemetryEvent&) {});
  ASSERT_TRUE(eventually([&] { return rig->isLaunched(); }));
  makeForm();

  // From here on saves are refused. Typing the title writes nothing yet, so Return makes the first
  // attempt, which fails.
  files.limit = -1;
  typeInto(title(), QStringLiteral("Hope"));
  pressReturn();
  EXPECT_EQ(rig->said(),
            std::optional<std::string>("Tessary could not save This Sunday. Try again."));
  EXPECT_EQ(stored().title, "");
  // The words stay in the field after the failure, so nothing has to be typed again.
  EXPECT_EQ(title().text().toStdString(), "Hope");

  files.limit = 0;
  // The text is the same as at the last Return. A form that skipped unchanged words without
  // minding whether they were saved would write nothing here.
  pressReturn();
  EXPECT_EQ(stored().title, "Hope");
}

}  // namespace
