// The clip-making page over a real clip flow: exactly the page the flow names, made afresh at
// every change, the video chooser, and the two questions it owns (throwing an unfinished upload
// away, changing church while one is kept).

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QCoreApplication>
#include <QFileDialog>
#include <QPointer>
#include <QTest>

#include <functional>
#include <string>
#include <vector>

#include "ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Flow/StepRow.h"
#include "QovVovividir/After/Clips/Flow/Stepper4.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using ClipFlowTests::FlowRig;
using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::ConfirmSheet;
using Studio::ClipsFlowPeer;
using Studio::ClipsStep;
using Studio::ClipsTrouble;
using Phase = Studio::SermonSender::Phase;

class ClipsPage : public ClipsPageTest {
 public:
  void keepHalfway() {
    rig.savedHalfway();
    rig.sender->pending.set(rig.store.read());
  }
  bool pendingKept() { return rig.store.read().has_value(); }

  ConfirmSheet* pressIn(ConfirmSheet* sheet, const char* button) {
    auto* pressed = sheet->findChild<QAbstractButton*>(QString::fromLatin1(button));
    EXPECT_NE(pressed, nullptr) << button;
    if (pressed != nullptr) QTest::mouseClick(pressed, Qt::LeftButton);
    settle();
    return sheet;
  }
};

// Each screen of the flow shows its page with its frame: the step strip where the page has a
// step, marked where the page needs the operator.
struct ScreenRow {
  const char* name;
  std::function<void(ClipsPage&)> arrange;
  std::optional<int> step;
  bool needsYou;
};

void PrintTo(const ScreenRow& row, std::ostream* out) { *out << row.name; }

class ClipsPageScreens : public ClipsPage, public ::testing::WithParamInterface<ScreenRow> {};

TEST_P(ClipsPageScreens, ShowItsPage) {
  const ScreenRow& row = GetParam();
  row.arrange(*this);
  settle();
  makePage();
  EXPECT_EQ(shownName(), row.name);
  const auto* strip = visible<QovVovividir::Stepper4>(QStringLiteral("clips.steps"));
  ASSERT_EQ(strip != nullptr, row.step.has_value());
  if (!row.step) return;
  const QovVovividir::StepRow& shown = strip->shownRow();
  EXPECT_EQ(shown.current(), *row.step);
  EXPECT_EQ(shown.needsYou(), row.needsYou);
}

INSTANTIATE_TEST_SUITE_P(
    EachScreenOfTheFlow, ClipsPageScreens,
    ::testing::Values(
        ScreenRow{"clips.screen.welcome", [](ClipsPage&) {}, std::nullopt, false},
        ScreenRow{"clips.screen.choose",
                  [](ClipsPage& test) { ClipsFlowPeer::step(*test.rig.flow, ClipsStep::choose); },
                  1, false},
        ScreenRow{"clips.screen.alreadysent",
                  [](ClipsPage& test) {
                    const auto file = test.rig.firstPart("A", "fp-a");
                    test.rig.mark(FlowRig::sermon("fp-a", 0, 300));
                    test.rig.flow->start(file);
                  },
                  1, true},
        ScreenRow{"clips.screen.trim",
                  [](ClipsPage& test) { ClipsFlowPeer::step(*test.rig.flow, ClipsStep::trim); }, 2,
                  false},
        ScreenRow{"clips.screen.check",
                  [](ClipsPage& test) { ClipsFlowPeer::step(*test.rig.flow, ClipsStep::check); }, 3,
                  false},
        ScreenRow{"clips.screen.sending",
                  [](ClipsPage& test) { test.rig.sender->phase.set(Phase::uploading()); }, 4,
                  false},
        ScreenRow{"clips.screen.stopped",
                  [](ClipsPage& test) {
                    test.keepHalfway();
                    ClipsFlowPeer::sentHere(*test.rig.flow);
                  },
                  4, true},
        ScreenRow{"clips.screen.interrupted", [](ClipsPage& test) { test.keepHalfway(); },
                  std::nullopt, false},
        ScreenRow{"clips.screen.done",
                  [](ClipsPage& test) { test.rig.sender->phase.set(Phase::sent("s-9")); }, 5,
                  false},
        ScreenRow{"clips.screen.trouble",
                  [](ClipsPage& test) {
                    ClipsFlowPeer::step(*test.rig.flow, ClipsStep::trim);
                    ClipsFlowPeer::trouble(*test.rig.flow,
                                           ClipsTrouble::failed("The service is down."));
                  },
                  2, true}),
    [](const ::testing::TestParamInfo<ScreenRow>& row) {
      return std::string(row.param.name).substr(std::string("clips.screen.").size());
    });

// A change of screen makes a new page, also between sending and stopped, which look alike; a
// change that keeps the screen keeps the page.
TEST_F(ClipsPage, AChangeOfScreenMakesTheNewPageAfresh) {
  makePage();
  rig.sender->phase.set(Phase::uploading());
  keepHalfway();
  ClipsFlowPeer::sentHere(*rig.flow);
  settle();
  ASSERT_EQ(shownName(), "clips.screen.sending");
  QPointer<QWidget> sending = page->screenPage();
  rig.sender->progress.set(0.4);
  settle();
  EXPECT_EQ(page->screenPage(), sending.data()) << "the same screen keeps its page";
  rig.sender->phase.set(Phase::choosing());
  settle();
  EXPECT_EQ(shownName(), "clips.screen.stopped");
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(sending, nullptr) << "the sending page is gone, not reused";
}

// The chooser opens in the recordings folder; cancelled it changes nothing; a chosen file
// starts the flow over with it. It opens once however often it is asked for.
TEST_F(ClipsPage, TheVideoChooserStartsTheFlowWithTheChosenFile) {
  const auto file = rig.firstPart("Evening", "fp-e");
  makePage();
  page->chooseVideo();
  page->chooseVideo();
  settle();
  ASSERT_NE(ViewTests::shownFilePicker(), nullptr);
  EXPECT_EQ(window.findChildren<QFileDialog*>().size(), 1);
  EXPECT_EQ(ViewTests::shownFilePicker()->directory().absolutePath().toStdString(),
            rig.board->recordingsFolder().string());
  ViewTests::shownFilePicker()->reject();
  settle();
  EXPECT_FALSE(page->isPicking());
  EXPECT_EQ(rig.flow->selected.get(), std::nullopt);
  EXPECT_EQ(shownName(), "clips.screen.welcome");

  page->chooseVideo();
  settle();
  ViewTests::answerFilePicker(file.parent_path(), QString::fromStdString(file.filename().string()));
  settle();
  EXPECT_FALSE(page->isPicking());
  ASSERT_TRUE(rig.flow->selected.get().has_value());
  EXPECT_EQ(rig.flow->selected.get()->filename(), file.filename());

  // While a sermon is being sent a chosen file changes nothing; the chooser still closes.
  const auto other = rig.firstPart("Morning", "fp-m");
  rig.sender->phase.set(Phase::uploading());
  settle();
  page->chooseVideo();
  settle();
  ViewTests::answerFilePicker(other.parent_path(), QString::fromStdString(other.filename().string()));
  settle();
  EXPECT_FALSE(page->isPicking());
  EXPECT_EQ(ViewTests::shownFilePicker(), nullptr);
  EXPECT_EQ(rig.flow->selected.get()->filename(), file.filename());
  EXPECT_EQ(shownName(), "clips.screen.sending");
}

// The discard question names its confirm button after the page that asks; keeping, Escape or
// closing leave the unfinished upload; confirming throws it away and keeps the recording.
TEST_F(ClipsPage, TheDiscardQuestionKeepsOrThrowsTheUnfinishedUploadAway) {
  const auto recording = rig.firstPart("Evening", "fp-e");
  keepHalfway();
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.interrupted");

  const std::vector<std::pair<const char*, std::function<void(ConfirmSheet&)>>> keeps = {
      {"Keep it", [this](ConfirmSheet& sheet) { pressIn(&sheet, "discard.keep"); }},
      {"Escape", [](ConfirmSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
  };
  for (const auto& [how, keep] : keeps) {
    SCOPED_TRACE(how);
    page->askToDiscard(QStringLiteral("Discard it"));
    settle();
    ConfirmSheet* sheet = page->discardSheet();
    ASSERT_NE(sheet, nullptr);
    auto* confirm = sheet->findChild<QAbstractButton*>(QStringLiteral("discard.confirm"));
    ASSERT_NE(confirm, nullptr);
    EXPECT_EQ(confirm->text(), "Discard it");
    EXPECT_EQ(page->discarding(), QStringLiteral("Discard it"));
    ViewTests::saveGrab(*sheet, "ClipsPage", "discard-sheet");
    keep(*sheet);
    settle();
    EXPECT_EQ(page->discardSheet(), nullptr);
    EXPECT_EQ(page->discarding(), std::nullopt);
    EXPECT_TRUE(pendingKept());
  }

  page->askToDiscard(QStringLiteral("Stop sending"));
  settle();
  pressIn(page->discardSheet(), "discard.confirm");
  EXPECT_FALSE(pendingKept());
  EXPECT_EQ(rig.sender->pending.get(), std::nullopt);
  EXPECT_EQ(page->discarding(), std::nullopt);
  EXPECT_EQ(shownName(), "clips.screen.choose");
  EXPECT_TRUE(std::filesystem::exists(recording)) << "the recording stays";
}

// A sermon that finishes sending while the discard question is open is not thrown away by a
// late "Stop sending": the question closes as kept and the done page shows.
TEST_F(ClipsPage, ASermonSentWhileTheQuestionIsOpenClosesItAsKept) {
  rig.sender->phase.set(Phase::uploading());
  makePage();
  page->askToDiscard(QStringLiteral("Stop sending"));
  settle();
  QPointer<ConfirmSheet> sheet = page->discardSheet();
  ASSERT_NE(sheet, nullptr);
  rig.sender->phase.set(Phase::sent("s-1"));
  settle();
  EXPECT_EQ(shownName(), "clips.screen.done");
  if (ConfirmSheet* const left = sheet.data()) {
    EXPECT_FALSE(left->isVisible());
  }
  EXPECT_EQ(page->discardSheet(), nullptr);
  EXPECT_EQ(page->discarding(), std::nullopt);
  EXPECT_EQ(rig.sender->phase.get(), Phase::sent("s-1"));
}

// Asked to change church while an upload for the first is kept: "Keep it" or Escape keep the
// church and the upload; "Discard and change" throws the upload away and moves to the other.
TEST_F(ClipsPage, TheChurchQuestionKeepsOrDiscardsAndChanges) {
  keepHalfway();
  rig.sender->load();
  makePage();
  const std::vector<std::pair<const char*, std::function<void(ConfirmSheet&)>>> keeps = {
      {"Keep it", [this](ConfirmSheet& sheet) { pressIn(&sheet, "changechurch.keep"); }},
      {"Escape", [](ConfirmSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
  };
  for (const auto& [how, keep] : keeps) {
    SCOPED_TRACE(how);
    rig.flow->change("c2");
    settle();
    ASSERT_EQ(rig.flow->confirmingChurch.get(), std::optional<std::string>("c2"));
    ConfirmSheet* sheet = page->churchSheet();
    ASSERT_NE(sheet, nullptr);
    ViewTests::saveGrab(*sheet, "ClipsPage", "church-sheet");
    keep(*sheet);
    settle();
    EXPECT_EQ(page->churchSheet(), nullptr);
    EXPECT_EQ(rig.flow->confirmingChurch.get(), std::nullopt);
    EXPECT_EQ(rig.sender->churchID.get(), std::optional<std::string>("c1"));
    EXPECT_TRUE(pendingKept());
  }
  rig.flow->change("c2");
  settle();
  pressIn(page->churchSheet(), "changechurch.confirm");
  EXPECT_EQ(page->churchSheet(), nullptr);
  EXPECT_FALSE(pendingKept());
  EXPECT_EQ(rig.sender->churchID.get(), std::optional<std::string>("c2"));
}

}  // namespace
