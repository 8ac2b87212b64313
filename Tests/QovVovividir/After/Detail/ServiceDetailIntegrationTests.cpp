/*
 * Drives the detail view of one recorded service and checks what its buttons hand on: addresses to
 * the desktop, a list of files to the file manager, a chosen part to the clip flow. A test names a
 * service of the recorded folder, `detail` looks it up on the board and puts a new view in the
 * window `host`, and the test then finds buttons by identifier and texts by widget type. The view
 * is given a copy of the service as listed at that moment, so tests that change the board or the
 * sender do so before they build it.
 */
#include "QovVovividir/After/Detail/ServiceDetail.h"

#include <gtest/gtest.h>

#include <QTest>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Flow/FramePicture.h"
#include "QovVovividir/After/Detail/ServiceLogCard.h"
#include "QovVovividir/After/Detail/ServiceWords.h"
#include "QovVovividir/After/Detail/UnsentHeader.h"
#include "QovVovividir/After/Detail/WhatYouGet.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/After/Parts/NoteLine.h"
#include "QovVovividir/After/Parts/RowLine.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "QuietFlow.h"
#include "ServiceDetailFixture.h"

namespace {

using namespace ServiceDetailTests;
using QovVovividir::ServiceDetail;
using QovVovividir::UnsentHeader;
using QovVovividir::WrappedText;

// The texts of the view's notes and wrapped texts, in the order they were made.
std::vector<std::string> notesOf(const QWidget& view) {
  std::vector<std::string> texts;
  for (QWidget* each : view.findChildren<QWidget*>()) {
    if (const auto* note = dynamic_cast<const QovVovividir::NoteLine*>(each)) {
      texts.push_back(note->text().text().toStdString());
    }
  }
  return texts;
}

// Goes through the widgets in findChildren's order, parents before their children and siblings as
// they were added. The log card test relies on this to read the title at index 0 and the detail at
// index 1.
std::vector<std::string> wordsOf(const QWidget& within) {
  std::vector<std::string> texts;
  for (QWidget* each : within.findChildren<QWidget*>()) {
    if (const auto* text = dynamic_cast<const WrappedText*>(each)) {
      texts.push_back(text->text().toStdString());
    }
  }
  return texts;
}

class ServiceDetailView : public ServiceDetailTest {
 protected:
  // The window that `shown` makes owns the view. A second call replaces that window and deletes
  // the earlier view with it, so a reference from one call must not be used after the next.
  ServiceDetail& detail(const std::string& id, int width = 900) {
    return shown(new ServiceDetail(
                     *flow, listed(id), [this] { ++madeClips; }, desktop),
                 width);
  }

  // Counts presses over all the views a test builds; nothing sets it back to zero between them.
  int madeClips = 0;
};

TEST_F(ServiceDetailView, EachPartPlaysInItsApplicationAndTheFileManagerShowsThemAllInOrder) {
  const struct {
    std::string id;
    std::vector<QString> titles;
  } cases[] = {
      {evening, {"Play"}},
      {vigil, {"Play part 1", "Play part 2", "Play part 3"}},
  };
  answerOnBus();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    const auto service = listed(c.id);
    ServiceDetail& view = detail(c.id);
    ViewTests::OpenedAddresses opened({QStringLiteral("file")});
    std::vector<std::string> parts;
    for (std::size_t index = 0; index < c.titles.size(); ++index) {
      // Identifiers use the part's own number, which starts at 1, while `index` starts at 0: the
      // vigil's three parts are `recordings.play.1` to `recordings.play.3`, and the check after
      // the loop expects no fourth.
      const auto& part = service.parts.at(index);
      auto* play = button(view, QStringLiteral("recordings.play.%1").arg(part.number));
      ASSERT_NE(play, nullptr);
      EXPECT_EQ(play->text(), c.titles[index]);
      EXPECT_TRUE(play->isEnabled());
      QTest::mouseClick(play, Qt::LeftButton);
      parts.push_back(address(part.url));
    }
    EXPECT_EQ(opened.addresses, parts);
    EXPECT_EQ(button(view, QStringLiteral("recordings.play.%1").arg(c.titles.size() + 1)), nullptr);

    // `revealAnswered` waits only until `shown` is not empty. With the previous case's entry left
    // in, it would stop waiting before this case's call had arrived.
    manager->shown.clear();
    QTest::mouseClick(button(view, QStringLiteral("recordings.reveal")), Qt::LeftButton);
    ASSERT_TRUE(revealAnswered());
    QStringList expected;
    for (const auto& part : service.parts) expected << encoded(part.url);
    // One press must make one call carrying every part in order: for the vigil a single list of
    // three addresses, not three lists of one.
    EXPECT_EQ(manager->shown, std::vector<QStringList>{expected});
  }
}

TEST_F(ServiceDetailView, APartBeingRecordedCannotBePlayedNorMadeIntoClips) {
  // The address comes from the first scan. The board asks for the recordings in progress through
  // its setup, so the second scan is what lets it learn of this one.
  recordingNow = {listed(vigil).parts.at(2).url};
  rescan();
  ServiceDetail& view = detail(vigil);
  EXPECT_TRUE(button(view, QStringLiteral("recordings.play.1"))->isEnabled());
  EXPECT_TRUE(button(view, QStringLiteral("recordings.play.2"))->isEnabled());
  EXPECT_FALSE(button(view, QStringLiteral("recordings.play.3"))->isEnabled());
  // One unfinished part holds back clips for the whole service, though parts 1 and 2 can already
  // be played.
  EXPECT_FALSE(button(view, QStringLiteral("recordings.makeclips"))->isEnabled());
  EXPECT_EQ(notesOf(view).front(),
            "Being recorded now. You can make clips from it when the service ends.");
  ViewTests::saveGrab(*host, "After", "service-recording-now");
}

TEST_F(ServiceDetailView, TheNotesSayHowLongWhereAndThatNothingWasSent) {
  const std::string place = "On this computer, in Videos \u203a Tessary";
  const struct {
    std::string id;
    std::vector<std::string> notes;
  } cases[] = {
      {morning, {"2 minutes, in 2 parts", place, "Not sent to Pellora yet"}},
      {evening, {"1 minute", place, "Not sent to Pellora yet"}},
      // The damaged file has no length, so the service has none.
      {night, {place, "Not sent to Pellora yet"}},
  };
  // Whole lists are compared, so an extra note fails as well as a missing one. Morning's parts of
  // 45 s and 75 s add up to 120 s, "2 minutes"; evening's 61 s are told as "1 minute".
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(notesOf(detail(c.id)), c.notes);
  }
}

TEST(ServiceDetailWords, TheFolderIsItsLastTwoComponents) {
  const struct {
    std::string folder;
    std::string place;
  } cases[] = {
      {"/home/ann/Videos/Tessary", "Videos \u203a Tessary"},
      {"/Tessary", "/ \u203a Tessary"},
      {"/home/ann/Videos/Tessary/", "Videos \u203a Tessary"},
      {"Tessary", "Tessary"},
  };
  // A path ending in a slash has an empty last component in std::filesystem, which must not count
  // as one of the two. The root does count, and a lone name stands without a separator.
  for (const auto& c : cases) {
    EXPECT_EQ(QovVovividir::ServiceWords::folder(c.folder), "On this computer, in " + c.place);
  }
}

// Morning's three findings are the two its log records and the stop, told by the missing "closed"
// note that evening's log has. Noon and vigil do have a log file, so theirs can be opened although
// it says nothing usable; night has no file and so no button.
TEST_F(ServiceDetailView, TheLogCardSaysHowTheServiceWent) {
  const struct {
    std::string id;
    std::string title;
    std::string detail;
    QColor colour;
    bool opens;
  } cases[] = {
      {evening, "Nothing went wrong", "The log has no problems, reconnects or dropped pictures.",
       QovVovividir::Theme::green(), true},
      {morning, "3 things to look at", programStopped + "\n" + dropped + "\n" + overheated,
       QovVovividir::Theme::amber(), true},
      {vigil, "No log for this service", "The log for this service is empty.",
       QovVovividir::Theme::secondaryText(), true},
      // Lines that cannot be read leave no usable log.
      {noon, "No log for this service", "The log for this service is empty.",
       QovVovividir::Theme::secondaryText(), true},
      {night, "No log for this service", "This computer has no log for this service.",
       QovVovividir::Theme::secondaryText(), false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.id);
    ServiceDetail& view = detail(c.id);
    auto* line = view.findChild<QWidget*>(QStringLiteral("recordings.log"));
    ASSERT_NE(line, nullptr);
    const auto texts = wordsOf(*line);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0], c.title);
    EXPECT_EQ(texts[1], c.detail);
    for (QWidget* each : line->findChildren<QWidget*>()) {
      if (dynamic_cast<QovVovividir::AfterIcon*>(each) != nullptr) {
        // An AfterIcon draws in its palette's WindowText colour, so the palette tells the colour
        // without a picture being taken.
        EXPECT_EQ(each->palette().color(QPalette::WindowText), c.colour);
      }
    }
    auto* open = button(view, QStringLiteral("recordings.log.open"));
    ASSERT_EQ(open != nullptr, c.opens);
    // Night ends here: it has no log address to dereference below.
    if (open == nullptr) continue;
    ViewTests::OpenedAddresses opened({QStringLiteral("file")});
    QTest::mouseClick(open, Qt::LeftButton);
    EXPECT_EQ(opened.addresses, std::vector<std::string>{address(*listed(c.id).log)});
  }
}

TEST_F(ServiceDetailView, MakeClipsStartsTheFlowWithTheLongestPartOnlyWhenNothingIsUnderWay) {
  const auto cases = AfterScreenTests::underWayCases();
  const auto unfinished = savedHalfway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Phase and pending sermon are set before the view is built, so each case starts with a view
    // made in that state.
    sender->phase.set(c.phase);
    sender->pending.set(c.pending ? std::optional(unfinished) : std::nullopt);
    ServiceDetail& view = detail(morning);
    auto* make = button(view, QStringLiteral("recordings.makeclips"));
    ASSERT_NE(make, nullptr);
    EXPECT_EQ(make->isEnabled(), c.mayStart);
    QTest::mouseClick(make, Qt::LeftButton);
    // The count carries over from case to case, so this holds only while at most one case may
    // start and it comes last.
    EXPECT_EQ(madeClips, c.mayStart ? 1 : 0);
  }
  // Work still queued on `main` is run before the selection is read. The part expected is the
  // second, 75 s against the first's 45 s.
  main.runUntilIdle();
  EXPECT_EQ(flow->selected.get(), listed(morning).parts.at(1).url);
}

TEST_F(ServiceDetailView, TheStillStandsBesideTheFactsFromSevenHundredPointsOffered) {
  const struct {
    int width;
    bool wide;
    QRect still;
  } cases[] = {
      {1200, true, {0, 0, 400, 225}},
      {700, true, {0, 0, 400, 225}},
      {699, false, {0, 0, 400, 225}},
      {460, false, {0, 0, 400, 225}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    // The header stands alone here, so the width it is offered is exactly the window's, with no
    // limit from the view around it.
    const auto& view = shown(new UnsentHeader(*flow, listed(morning), {}, desktop), c.width);
    EXPECT_EQ(view.width(), c.width);
    EXPECT_EQ(view.isWide(), c.wide);
    EXPECT_EQ(view.still().geometry(), c.still);
    auto* make = button(view, QStringLiteral("recordings.makeclips"));
    ASSERT_NE(make, nullptr);
    const QPoint at = make->mapTo(&view, QPoint(0, 0));
    if (c.wide) {
      // The still's 400 and a gap of 20 put the facts at 420, leaving the button 780 of 1200 or
      // 280 of 700.
      EXPECT_EQ(at.x(), 420);
      EXPECT_EQ(make->width(), c.width - 420);
      EXPECT_GE(view.height(), 225);
    } else {
      EXPECT_EQ(at.x(), 0);
      // QRect's bottom is the last row inside, 224 for a still 225 high, so the button starts
      // below 236.
      EXPECT_GT(at.y(), c.still.bottom() + 12);
      EXPECT_GT(view.height(), at.y() + make->height());
    }
  }
}

TEST_F(ServiceDetailView, AServiceNothingWasSentFromShowsItsHeadItsLogAndWhatItGives) {
  const struct {
    int width;
    std::string grab;
  } cases[] = {{1100, "service-unsent-wide"}, {520, "service-unsent-narrow"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.grab);
    ServiceDetail& view = detail(morning, c.width);
    const auto* header = first<UnsentHeader>(view);
    ASSERT_NE(header, nullptr);
    EXPECT_EQ(header->width(), std::min(c.width, ServiceDetail::widest));
    EXPECT_EQ(header->isWide(), c.width >= UnsentHeader::wideFrom);
    EXPECT_NE(first<QovVovividir::ServiceLogCard>(view), nullptr);
    EXPECT_NE(first<QovVovividir::WhatYouGet>(view), nullptr);
    EXPECT_EQ(header->height(), header->heightForWidth(header->width()));
    // The still loads its picture while events are processed, so the test waits, up to ten
    // seconds, before checking and grabbing it.
    ASSERT_TRUE(eventually([&] { return !header->still().isLoading(); }));
    EXPECT_FALSE(header->still().picture().isNull());
    ViewTests::saveGrab(*host, "After", c.grab);
  }
}

TEST_F(ServiceDetailView, APartGoneSinceTheScanIsStillHandedOn) {
  answerOnBus();
  ServiceDetail& view = detail(morning);
  const auto service = listed(morning);
  // No scan follows, so board and view still list the part. Its address is expected in both the
  // play and the reveal, which shows that neither checks the disk first.
  fs::remove(service.parts.at(1).url);
  ViewTests::OpenedAddresses opened({QStringLiteral("file")});
  QTest::mouseClick(button(view, QStringLiteral("recordings.play.2")), Qt::LeftButton);
  EXPECT_EQ(opened.addresses, std::vector<std::string>{address(service.parts.at(1).url)});
  QTest::mouseClick(button(view, QStringLiteral("recordings.reveal")), Qt::LeftButton);
  ASSERT_TRUE(revealAnswered());
  EXPECT_EQ(manager->shown.front(),
            (QStringList{encoded(service.parts.at(0).url), encoded(service.parts.at(1).url)}));
}

}  // namespace
