// The recordings page over a real after board scanning a test folder of parts written by the
// recorder's own writer and a real clip flow: the list and its rows, the chosen service on the
// right, and taking a video from another folder.
#include "QovVovividir/After/Recordings/RecordingsPage.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "QovVovividir/After/Clips/Flow/Chip.h"
#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Recordings/LazyRows.h"
#include "QovVovividir/After/Recordings/RecordingRow.h"
#include "QovVovividir/Kit/Text/OneLineText.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/Grabs.h"
#include "RecordingsPageFixture.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::Chip;
using QovVovividir::FramePicture;
using QovVovividir::OneLineText;
using QovVovividir::RecordingRow;
using QovVovividir::RecordingsPage;
using RecordingsPageTests::all;
using RecordingsPageTests::DetailStandIn;
using RecordingsPageTests::named;
using RecordingsPageTests::PageRig;

// Each is the service's id as the board gives it and, with ".mp4" added, the name of its file.
// They share a date, so the clock time alone decides their order in the list.
constexpr const char* morning = "Morning 2024-03-10 10.30.00";
constexpr const char* noon = "Noon 2024-03-10 12.00.00";
constexpr const char* evening = "Evening 2024-03-10 18.00.00";

// Gives null when the list has no such row at the moment, either because the service is gone or
// because its row has not been made.
RecordingRow* rowOf(const QWidget& page, const std::string& id) {
  return named<RecordingRow>(page, QStringLiteral("recordings.service.") + QString::fromStdString(id));
}

// Anything but exactly one detail gives a text such as "<2 details>", which equals no id, so a
// detail left behind by an earlier choice fails the comparison.
QString shownDetail(const QWidget& page) {
  const auto stands = all<DetailStandIn>(page);
  return stands.size() == 1 ? stands.front()->text() : QStringLiteral("<%1 details>").arg(stands.size());
}

// An empty string stands for a row without a chip. Only the first chip is read, so a test that
// cares about a second one has to count them itself.
QString chipOf(const RecordingRow& row) {
  const auto chips = all<Chip>(row);
  return chips.empty() ? QString() : chips.front()->accessibleName();
}

// Asks what a screen reader would be told, which is kept apart from the row's own isSelected. A
// row without an accessible interface counts as not selected.
bool accessiblySelected(RecordingRow& row) {
  QAccessibleInterface* face = QAccessible::queryAccessibleInterface(&row);
  return face != nullptr && face->state().selected;
}

// Every test gets its own rig, with its own folder, board and flow. A page made inside a test body
// is destroyed before the rig whose queue and flow it uses.
class RecordingsPageList : public ::testing::Test, public PageRig {};

// The list has neither rows nor a detail here, so the detail maker must not be called even once.
TEST_F(RecordingsPageList, WithoutServicesTheRightColumnSaysSo) {
  refresh();
  // The local variable hides the rig's method of the same name, hence this->.
  auto page = this->page();
  page->show();
  letViewsFollow();
  EXPECT_EQ(page->objectName(), "recordings");
  EXPECT_EQ(page->rows().count(), 0u);
  EXPECT_EQ(all<RecordingRow>(*page).size(), 0u);
  EXPECT_EQ(detailsMade, 0);
  auto* empty = named<QLabel>(*page, QStringLiteral("recordings.empty"));
  ASSERT_NE(empty, nullptr);
  EXPECT_TRUE(empty->isVisible());
  EXPECT_EQ(empty->text(), "No recordings yet. When a service ends, its recording shows here.");
  EXPECT_EQ(empty->textFormat(), Qt::PlainText);
  auto* other = named<QAbstractButton>(*page, QStringLiteral("recordings.otherfolder"));
  ASSERT_NE(other, nullptr);
  EXPECT_TRUE(other->isVisible());
  EXPECT_EQ(other->text(), "Use a video from another folder or drive");
  ViewTests::saveGrab(*page, "After", "recordings-empty");
}

TEST_F(RecordingsPageList, TheFirstRowIsChosenUntilAnotherIsPressed) {
  part(std::string(morning) + ".mp4");
  part(std::string(noon) + ".mp4");
  part(std::string(evening) + ".mp4");
  refresh();
  auto page = this->page();
  page->show();
  letViewsFollow();

  // Newest first; with nothing chosen the first is lit and shown.
  board->selected.set(std::nullopt);
  // A change to a model reaches the widgets through the main queue and then Qt's events, so both
  // have to run before the widgets are checked.
  letViewsFollow();
  ASSERT_EQ(page->rows().count(), 3u);
  // These pointers are used again after each choice below, so choosing has to move the mark on the
  // standing rows and not build new ones.
  RecordingRow* first = rowOf(*page, evening);
  RecordingRow* second = rowOf(*page, noon);
  RecordingRow* third = rowOf(*page, morning);
  ASSERT_TRUE(first && second && third);
  EXPECT_LT(first->y(), second->y());
  EXPECT_LT(second->y(), third->y());
  EXPECT_TRUE(first->isSelected());
  EXPECT_TRUE(accessiblySelected(*first));
  EXPECT_FALSE(second->isSelected() || third->isSelected());
  EXPECT_FALSE(accessiblySelected(*second));
  EXPECT_EQ(shownDetail(*page), evening);
  // With services listed the label does not exist at all; it is not merely hidden.
  EXPECT_EQ(named<QLabel>(*page, QStringLiteral("recordings.empty")), nullptr);
  EXPECT_EQ(first->length(), "0:02");
  EXPECT_EQ(chipOf(*first), "");
  ViewTests::saveGrab(*page, "After", "recordings-list");

  // A press on the very corner of a row chooses it: mark and right column move.
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(1, 1));
  letViewsFollow();
  EXPECT_EQ(board->selected.get(), noon);
  EXPECT_TRUE(second->isSelected());
  EXPECT_TRUE(accessiblySelected(*second));
  EXPECT_FALSE(first->isSelected());
  EXPECT_EQ(shownDetail(*page), noon);
  ViewTests::saveGrab(*page, "After", "recordings-second-chosen");

  // Space on the focused row chooses it too.
  third->setFocus(Qt::TabFocusReason);
  // A widget gets the focus only in an active window, so this stops the test before a key press
  // that would prove nothing.
  ASSERT_TRUE(third->hasFocus());
  QTest::keyClick(third, Qt::Key_Space);
  letViewsFollow();
  EXPECT_EQ(board->selected.get(), morning);
  EXPECT_TRUE(third->isSelected());
  EXPECT_FALSE(second->isSelected());
  EXPECT_EQ(shownDetail(*page), morning);

  // The chosen service goes from the folder: the first is lit and shown again.
  fs::remove(recordings / (std::string(morning) + ".mp4"));
  refresh();
  letViewsFollow();
  ASSERT_EQ(page->rows().count(), 2u);
  EXPECT_EQ(rowOf(*page, morning), nullptr);
  // Looked up again, since a refresh that changes the list may replace its rows and leave the
  // earlier pointers dangling.
  RecordingRow* newest = rowOf(*page, evening);
  ASSERT_NE(newest, nullptr);
  EXPECT_TRUE(newest->isSelected());
  EXPECT_EQ(shownDetail(*page), evening);
}

// detailsMade counts the calls to the detail maker: 1 for the newest service at first show, still
// 1 when that one is chosen by name, 2 for another service, 3 when the shown service gains a part.
TEST_F(RecordingsPageList, TheDetailIsMadeAgainOnlyWhenTheServicesOrTheShownOneChange) {
  part(std::string(morning) + ".mp4");
  part(std::string(noon) + ".mp4");
  refresh();
  auto page = this->page();
  page->show();
  letViewsFollow();
  EXPECT_EQ(detailsMade, 1);
  // Choosing the service already shown makes nothing new.
  board->selected.set(noon);
  letViewsFollow();
  EXPECT_EQ(detailsMade, 1);
  board->selected.set(morning);
  letViewsFollow();
  EXPECT_EQ(detailsMade, 2);
  EXPECT_EQ(shownDetail(*page), morning);
  // A refresh that finds another part of a listed service makes the detail again.
  part(std::string(morning) + " part 2.mp4");
  refresh();
  letViewsFollow();
  // The id shown is the same as before, so comparing ids alone would miss this change; what the
  // service holds has to count too.
  EXPECT_EQ(detailsMade, 3);
  EXPECT_EQ(shownDetail(*page), morning);
}

TEST_F(RecordingsPageList, TheDetailIsMadeAgainOnceTheShownServicesLogIsSummarised) {
  // A refresh lists the services as soon as it finds them and summarises their logs after: the
  // detail made meanwhile had no health to show, so it is made again with it.
  part(std::string(morning) + ".mp4");
  fs::create_directories(folder / "Logs");
  // The file name bears the part's name and start. The board works in UTC here, so 10.30.00 in the
  // part's name and 103000Z in the log's are the same moment.
  std::ofstream(folder / "Logs" / "Morning 2024-03-10T103000Z.log")
      << R"({"kind":"note","t":"2024-03-10T10:30:00.000Z","value":{"service":"opened"}})" << '\n';
  auto page = this->page();
  page->show();
  // The board's own refresh, not the rig's, which would run all the held work at once and leave no
  // moment between the scan and the summaries.
  board->refresh();
  main.runUntilIdle();
  // Scan and summaries share this one held queue, so each runOne takes the next step: first the
  // scan, then the summaries.
  ASSERT_TRUE(boardWork->runOne()) << "the scan";
  letViewsFollow();
  EXPECT_EQ(shownDetail(*page), morning);
  ASSERT_FALSE(board->summary(*board->service()));
  // Only the increase from here on matters, not how many details the page made while its list was
  // filling.
  const int listed = detailsMade;
  ASSERT_TRUE(boardWork->runOne()) << "the summaries";
  letViewsFollow();
  ASSERT_TRUE(board->summary(*board->service()));
  EXPECT_TRUE(board->summary(*board->service())->opened);
  EXPECT_EQ(detailsMade, listed + 1);
  EXPECT_EQ(shownDetail(*page), morning);
  // The same summary again makes nothing new.
  refresh();
  letViewsFollow();
  EXPECT_EQ(detailsMade, listed + 1);
}

TEST_F(RecordingsPageList, TheThirdLineFollowsRecordingAndSending) {
  const fs::path live = part(std::string(evening) + ".mp4");
  const fs::path broken = unreadable(std::string(noon) + ".mp4");
  const fs::path plain = part(std::string(morning) + ".mp4");
  // Set before the refresh, because the board asks for the parts in progress through a callback
  // that reads this set.
  inProgress = {live};
  refresh();
  markSent(live, "fp-live");
  markSent(broken, "fp-broken");
  auto page = this->page();
  page->show();
  letViewsFollow();

  // Evening is both in progress and sent, noon is sent but cannot be measured, and morning is
  // measured and nothing else, so each source of the line is seen alone and the two marks are seen
  // competing.
  const struct {
    const char* id;
    QString length;
    QString chip;
  } before[] = {
      // Being recorded wins over a sermon already sent.
      {evening, "Being recorded", "Recording now"},
      // A part whose length is not known: only the chip.
      {noon, "", "Sent to Pellora"},
      {morning, "0:02", ""},
  };
  for (const auto& c : before) {
    SCOPED_TRACE(c.id);
    RecordingRow* row = rowOf(*page, c.id);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->length(), c.length);
    EXPECT_EQ(chipOf(*row), c.chip);
    EXPECT_LE(all<Chip>(*row).size(), 1u);
  }
  ViewTests::saveGrab(*page, "After", "recordings-marks");

  // The recording ends: its row gains its length and the sent mark.
  inProgress.clear();
  refresh();
  letViewsFollow();
  RecordingRow* ended = rowOf(*page, evening);
  ASSERT_NE(ended, nullptr);
  EXPECT_EQ(ended->length(), "0:02");
  EXPECT_EQ(chipOf(*ended), "Sent to Pellora");
  // A plain service matched with a sent sermon gains the mark where it stands.
  RecordingRow* matched = rowOf(*page, morning);
  markSent(plain, "fp-plain");
  letViewsFollow();
  // The same pointer as before: the row takes on the mark in place, with no refresh and no new
  // row.
  EXPECT_EQ(rowOf(*page, morning), matched);
  EXPECT_EQ(chipOf(*matched), "Sent to Pellora");
}

// Seconds round to the nearest whole one before the clock is written: 3599.6 becomes 3600 and
// reads "1:00:00", 3599.4 reads "59:59". A known length of 0 reads "0:00" while an unknown one
// leaves the text empty, and being recorded outranks both a length and a sent mark.
TEST(RecordingsPageWords, TheLengthTextAndTheMark) {
  const struct {
    bool recording;
    std::optional<double> seconds;
    QString text;
  } lengths[] = {
      {false, 3600, "1:00:00"},
      {false, 3599.6, "1:00:00"},
      {false, 3599.4, "59:59"},
      {false, 65, "1:05"},
      {false, 0, "0:00"},
      {false, std::nullopt, ""},
      {true, 3600, "Being recorded"},
      {true, std::nullopt, "Being recorded"},
  };
  for (const auto& c : lengths) {
    SCOPED_TRACE(c.text.toStdString());
    EXPECT_EQ(RecordingRow::lengthText(c.recording, c.seconds), c.text);
  }
  using Mark = RecordingRow::Mark;
  EXPECT_EQ(RecordingRow::markOf(true, true), Mark::recordingNow);
  EXPECT_EQ(RecordingRow::markOf(true, false), Mark::recordingNow);
  EXPECT_EQ(RecordingRow::markOf(false, true), Mark::sent);
  EXPECT_EQ(RecordingRow::markOf(false, false), Mark::none);
}

TEST_F(RecordingsPageList, OddNamesStayOnOnePlainLine) {
  refresh();
  const Studio::RecordedService plain{"a", "Morning", Platform::Date{0}, {}, std::nullopt};
  const struct {
    std::string what;
    std::string name;
  } cases[] = {
      {"10 kB", std::string(10'000, 'W')},
      {"line breaks", "First line\nSecond line\r\nThird <b>bold</b>"},
  };
  QWidget host;
  host.resize(360, 200);
  // Never laid out; it only supplies the height that a row with an ordinary name asks for.
  auto* normal = new RecordingRow(main, flow, plain, &host);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Studio::RecordedService odd = plain;
    odd.id = c.what;
    odd.name = c.name;
    auto* row = new RecordingRow(main, flow, odd, &host);
    row->setGeometry(0, 0, 360, row->sizeHint().height());
    host.show();
    QApplication::processEvents();
    EXPECT_EQ(row->sizeHint().height(), normal->sizeHint().height());
    OneLineText* title = nullptr;
    for (OneLineText* each : all<OneLineText>(*row)) {
      // The title is found by its full name, which text() keeps unchanged; only drawnText() is
      // shortened and freed of line breaks.
      if (each->text() == QString::fromStdString(c.name)) title = each;
    }
    ASSERT_NE(title, nullptr);
    EXPECT_LE(title->width(), 360);
    const QString drawn = title->drawnText();
    EXPECT_FALSE(drawn.contains('\n') || drawn.contains('\r'));
    // A QLabel left at its default format would take the <b> in the name for markup, so the row
    // must hold none.
    EXPECT_EQ(all<QLabel>(*row).size(), 0u);
    // Only the name of 10,000 letters is certain to be too wide, so only there is the closing
    // ellipsis required.
    if (c.name.size() > 100) {
      EXPECT_TRUE(drawn.endsWith(QChar(0x2026)));
    }
    ViewTests::saveGrab(*row, "After", "recordings-row-" + std::string(c.what == "10 kB" ? "long" : "breaks"));
    // The host would delete the row only at its own end; deleting it here keeps it from sharing
    // the host with the next case's row. Qt takes a deleted child off its parent, so it is not
    // freed twice.
    delete row;
  }
}

TEST_F(RecordingsPageList, TwoThousandServicesMakeOnlyTheRowsInView) {
  constexpr int services = 2000;
  for (int at = 0; at < services; ++at) {
    // The clock times repeat after 1440 services, as service 1500 is at 01.00 just like service
    // 60, but the number in front keeps each file name distinct.
    char name[64];
    std::snprintf(name, sizeof name, "Service %04d 2024-03-10 %02d.%02d.00.mp4", at, at / 60 % 24,
                  at % 60);
    unreadable(name);
  }
  // Lengths are not needed here, so the measuring stays in its held queue, and the rig drops it at
  // the end.
  refresh(false);
  ASSERT_EQ(board->services->size(), static_cast<std::size_t>(services));
  auto page = this->page();
  page->show();
  letViewsFollow();

  const auto& rows = page->rows();
  ASSERT_EQ(rows.count(), static_cast<std::size_t>(services));
  // How many rows fit depends on their height, so the count is only held within a band and then
  // serves as the measure for the checks after scrolling.
  const std::size_t inView = rows.made();
  EXPECT_GE(inView, 5u);
  EXPECT_LE(inView, 15u);
  EXPECT_EQ(all<FramePicture>(*page).size(), inView);
  EXPECT_EQ(all<RecordingRow>(*page).size(), inView);

  // To the end of the list: the last rows are made, the ones between are not.
  auto* scroll = dynamic_cast<QScrollArea*>(rows.parentWidget()->parentWidget());
  ASSERT_NE(scroll, nullptr);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  letViewsFollow();
  EXPECT_NE(rows.row(services - 1), nullptr);
  EXPECT_EQ(rows.row(services / 2), nullptr);
  // Two screenfuls at most: the rows first in view may be kept, but those that were jumped over
  // may not be made.
  EXPECT_LE(rows.made(), 2 * inView);
  EXPECT_EQ(all<FramePicture>(*page).size(), rows.made());
  RecordingRow* last = dynamic_cast<RecordingRow*>(rows.row(services - 1));
  ASSERT_NE(last, nullptr);
  EXPECT_TRUE(last->isVisible());
  EXPECT_LE(last->geometry().bottom(), rows.height());
}

// Starts each test with one listed service and the page already shown, so a test only has to press
// the button and answer the file dialog.
class RecordingsPageChooser : public RecordingsPageList {
 protected:
  void SetUp() override {
    part(std::string(morning) + ".mp4");
    refresh();
    page_ = page();
    page_->show();
    letViewsFollow();
  }

  QFileDialog* press() {
    auto* other = named<QAbstractButton>(*page_, QStringLiteral("recordings.otherfolder"));
    EXPECT_NE(other, nullptr);
    // The fatal gtest checks work only in functions that return void, so the failure is noted
    // above and null is handed back for the caller to assert on.
    if (other == nullptr) return nullptr;
    QTest::mouseClick(other, Qt::LeftButton);
    QApplication::processEvents();
    return ViewTests::shownFilePicker();
  }

  // Members go before base classes, so the page is destroyed while the rig's queue and flow, which
  // it was made with, still exist.
  std::unique_ptr<RecordingsPage> page_;
  // Only a path: a test that wants the folder has to create it.
  fs::path elsewhere = folder / "Elsewhere";
};

// The dialog opens in the recordings folder and blocks only its own window. After cancelling, the
// flow must have neither a file nor a step, and the clip-making page must not have been asked for.
TEST_F(RecordingsPageChooser, CancellingChangesNothing) {
  QFileDialog* dialog = press();
  ASSERT_NE(dialog, nullptr);
  EXPECT_TRUE(page_->isPicking());
  EXPECT_EQ(dialog->windowModality(), Qt::WindowModal);
  EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFile);
  EXPECT_EQ(fs::path(dialog->directory().absolutePath().toStdString()), recordings);
  EXPECT_TRUE(dialog->nameFilters().join(' ').contains("*.mp4"));
  EXPECT_TRUE(dialog->nameFilters().join(' ').contains("*.mov"));
  dialog->reject();
  letViewsFollow();
  EXPECT_FALSE(page_->isPicking());
  EXPECT_TRUE(makeClipsSaw.empty());
  EXPECT_EQ(flow->selected.get(), std::nullopt);
  EXPECT_EQ(flow->step(), std::nullopt);
}

TEST_F(RecordingsPageChooser, AChosenVideoShowsClipMakingThenStartsTheFlowWithIt) {
  fs::create_directories(elsewhere);
  const fs::path video = elsewhere / "Sermon.mp4";
  fs::copy_file(recordings / (std::string(morning) + ".mp4"), video);
  ASSERT_NE(press(), nullptr);
  ViewTests::answerFilePicker(elsewhere, QStringLiteral("Sermon.mp4"));
  letViewsFollow();
  EXPECT_FALSE(page_->isPicking());
  // The clip-making page was asked for once, before the flow took the file.
  EXPECT_EQ(makeClipsSaw, std::vector<std::optional<fs::path>>{std::nullopt});
  ASSERT_TRUE(flow->selected.get());
  // Both paths are resolved first, so another spelling of the same file, such as one through a
  // link, still counts as equal.
  EXPECT_EQ(fs::canonical(*flow->selected.get()), fs::canonical(video));
  EXPECT_TRUE(flow->step());
}

TEST_F(RecordingsPageChooser, AChosenPipeIsHandedToTheFlowUnread) {
  fs::create_directories(elsewhere);
  const fs::path pipe = elsewhere / "Sermon.mp4";
  // Opening a pipe for reading waits until something opens it for writing, and nothing here does,
  // so a page that opened the file on this thread would hang the test.
  ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
  ASSERT_NE(press(), nullptr);
  ViewTests::answerFilePicker(elsewhere, QStringLiteral("Sermon.mp4"));
  letViewsFollow();
  // The page never opens the file: it hands it to the flow, whose readers refuse what is not
  // a regular file, and the studio goes on.
  EXPECT_FALSE(page_->isPicking());
  EXPECT_EQ(ViewTests::shownFilePicker(), nullptr);
  EXPECT_EQ(makeClipsSaw.size(), 1u);
  // The flow has the path itself, although there is no video behind it.
  EXPECT_EQ(flow->selected.get(), pipe);

}

}  // namespace
