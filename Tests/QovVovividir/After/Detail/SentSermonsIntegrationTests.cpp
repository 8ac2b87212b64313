/*
 * Checks what a service's page shows once sermons have been sent from its parts. The tests record
 * sent sermons through the fixture, which ties each to the part it came from, then build a view or
 * a single card over the same flow and sender and read the widgets back by type or object name.
 * Asking to send again goes through the flow: the button sets the part in confirmingAgain, the
 * presenter answers with a sheet, and the sheet's buttons clear it again. State therefore has to
 * be set before a view is built, and the main queue run before a result is read.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QTest>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Welcome/PhoneArt.h"
#include "QovVovividir/After/Detail/SentArt.h"
#include "QovVovividir/After/Detail/SentCard.h"
#include "QovVovividir/After/Detail/SentHeader.h"
#include "QovVovividir/After/Detail/ServiceDetail.h"
#include "QovVovividir/After/Detail/ServiceLogCard.h"
#include "QovVovividir/After/Detail/ServiceWords.h"
#include "QovVovividir/After/Detail/UnsentHeader.h"
#include "QovVovividir/After/Detail/WhatYouGet.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/After/Parts/FirstThatFits.h"
#include "QovVovividir/After/Recordings/SendAgainPresenter.h"
#include "QovVovividir/Kit/Sheets/ConfirmSheet.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "QuietFlow.h"
#include "ServiceDetailFixture.h"

namespace {

using namespace ServiceDetailTests;
using Pellora::SentSermon;
using QovVovividir::ServiceDetail;
using Status = Pellora::SentSermon::Status;

// The wording follows from the two ends: 720 s is 12:00 and 3450 s is 57:30, and the 2730 s
// between them (45:30) are told as 46 minutes. When an end is missing, out of order or not a
// number, the sentence stops after the day and time.
TEST(SentSermonsLine, TheStretchSentIsToldOnlyWhenBothEndsAreKnownAndInOrder) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // 10 March 2024, 13:15 UTC, and the first second of 1970.
  const Platform::Date sunday = Platform::Date::fromUnixSeconds(1'710'076'500);
  // Zero is a real value for both the date and the start, so the last case catches code that takes
  // 0 for "not known".
  const Platform::Date epoch = Platform::Date::fromUnixSeconds(0);
  const struct {
    std::string what;
    Platform::Date at;
    std::optional<double> start;
    std::optional<double> end;
    std::string range;
  } cases[] = {
      {"12 minutes in for 45:30", sunday, 720, 3450,
       " \u00b7 the sermon from 12:00 to 57:30 (46 minutes)"},
      {"from an hour in", sunday, 3600, 5400,
       " \u00b7 the sermon from 1:00:00 to 1:30:00 (30 minutes)"},
      {"no start", sunday, std::nullopt, 3450, ""},
      {"no end", sunday, 720, std::nullopt, ""},
      {"an end before the start", sunday, 3450, 720, ""},
      {"not a number", sunday, nan, 3450, ""},
      {"sent in 1970", epoch, 0, 20, " \u00b7 the sermon from 0:00 to 0:20 (under a minute)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const SentSermon sermon{"print", "video", "sermon", c.at, c.start, c.end, Status::ready};
    // Day and time come from the same helpers the page's words use, so only the joining words and
    // the stretch are pinned here, not the date's format.
    EXPECT_EQ(QovVovividir::ServiceWords::sent(sermon),
              QovVovividir::AfterWords::longDay(c.at) + " at " +
                  QovVovividir::AfterWords::time(c.at) + c.range);
  }
}

class SentSermonsView : public ServiceDetailTest {
 protected:
  ServiceDetail& detail(const std::string& id, int width = 900) {
    return shown(new ServiceDetail(*flow, listed(id), {}, desktop), width);
  }

  // The sent cards of the view, in order, by their sermons' identities.
  static std::vector<std::string> cardsOf(const QWidget& view) {
    // A card's object name is its sermon's identity, "video-" and the sending time in whole
    // seconds in these tests, so the list shows both which cards exist and their order.
    std::vector<std::string> ids;
    for (auto* card : all<QovVovividir::SentCard>(view)) {
      ids.push_back(card->objectName().toStdString());
    }
    return ids;
  }

  // Counts only the phones that no hidden parent conceals. A card can hold several arrangements of
  // its examples, and those not chosen must not add to the number.
  static int visibleArt(const QWidget& within) {
    int count = 0;
    for (QWidget* each : within.findChildren<QWidget*>()) {
      if (dynamic_cast<QovVovividir::PhoneArt*>(each) != nullptr &&
          each->isVisibleTo(within.window())) {
        ++count;
      }
    }
    return count;
  }

  // Null when the widget is absent or of another type, so assert before use. The search stops at
  // the first match: pass one card, not a view holding several.
  const QovVovividir::WrappedText* statusOf(const QWidget& view) {
    return dynamic_cast<const QovVovividir::WrappedText*>(
        view.findChild<QWidget*>(QStringLiteral("recordings.status")));
  }

  // Two sermons of the morning: an older one from its first part and a newer from its second.
  void sentTwice() {
    // The morning service must list at least two parts, as at() throws otherwise. The older sermon
    // is recorded first, so a newest-first order cannot come from the order of recording.
    const auto service = listed(morning);
    sentFrom(service.parts.at(0).url, sermon("first", 60, 900, 1'710'080'000, Status::ready));
    sentFrom(service.parts.at(1).url, sermon("second", 720, 3450, 1'710'090'000, Status::ready));
  }
};

TEST_F(SentSermonsView, EachSermonHasACardNewestFirstWithTheExamplesOnTheFirstOnly) {
  sentTwice();
  ServiceDetail& view = detail(morning, 1000);
  EXPECT_EQ(cardsOf(view), (std::vector<std::string>{"video-1710090000", "video-1710080000"}));
  EXPECT_EQ(first<QovVovividir::UnsentHeader>(view), nullptr);
  EXPECT_EQ(first<QovVovividir::WhatYouGet>(view), nullptr);
  ASSERT_NE(first<QovVovividir::SentHeader>(view), nullptr);
  const auto cards = all<QovVovividir::SentCard>(view);
  ASSERT_EQ(cards.size(), 2u);
  EXPECT_EQ(visibleArt(*cards[0]), 3);
  EXPECT_EQ(visibleArt(*cards[1]), 0);
  // The log card comes after the cards.
  const auto* log = first<QovVovividir::ServiceLogCard>(view);
  ASSERT_NE(log, nullptr);
  // The two widgets may have different parents, so both positions are mapped to the view before
  // they are compared.
  EXPECT_GT(log->mapTo(&view, QPoint()).y(), cards[1]->mapTo(&view, QPoint()).y());
  ViewTests::saveGrab(*host, "After", "service-sent-with-art");
}

TEST_F(SentSermonsView, TheExamplesAndTheChipsTakeTheirSmallerLayoutsWhenNarrow) {
  const struct {
    int width;
    int phone;
  } cases[] = {{1000, 92}, {560, 56}};
  const auto service = listed(morning);
  const SentSermon sent = sermon("morning", 60, 900, 1'710'080'000, Status::ready);
  sentFrom(service.parts.at(0).url, sent);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    auto& card = shown(new QovVovividir::SentCard(*flow, sent, service, true, desktop), c.width);
    // The layout is chosen by width, so a card that did not keep the width asked for would make
    // the checks below meaningless.
    EXPECT_EQ(card.width(), c.width);
    const auto* fits = first<QovVovividir::FirstThatFits>(card);
    ASSERT_NE(fits, nullptr);
    // Null if the arrangement chosen is something other than the examples, which the assertion
    // then reports.
    const auto* shownArt = dynamic_cast<const QovVovividir::SentArt*>(&fits->shown());
    ASSERT_NE(shownArt, nullptr);
    const auto* phone = first<QovVovividir::PhoneArt>(*shownArt);
    ASSERT_NE(phone, nullptr);
    EXPECT_EQ(phone->width(), c.phone);
    EXPECT_EQ(visibleArt(card), 3);
  }
  const struct {
    int width;
    int rows;
  } chips[] = {{900, 1}, {380, 2}};
  for (const auto& c : chips) {
    SCOPED_TRACE(c.width);
    auto& card = shown(new QovVovividir::WhatYouGet, c.width);
    const QWidget& rows = card.chips().shown();
    // findChildren counts nested widgets too: 5 in a single row, and two more, 7, when they are
    // split over two rows. A widget added inside a chip changes both numbers.
    EXPECT_EQ(rows.findChildren<QWidget*>().size(), c.rows == 1 ? 5 : 7);
  }
}

TEST_F(SentSermonsView, TheCardSaysWhatTheClipServiceMadeAndOpensTheSermonsPage) {
  const struct {
    Status status;
    std::string text;
    QColor colour;
  } cases[] = {
      {Status::processing,
       "Its clips, posts, small group guide, email recap and sermon notes are being made in "
       "Pellora on the web.",
       QovVovividir::Theme::secondaryText()},
      {Status::ready,
       "Its clips, posts, small group guide, email recap and sermon notes are in Pellora on the "
       "web.",
       QovVovividir::Theme::secondaryText()},
      {Status::failed, "It was sent, but making its clips failed. Open it in Pellora to try again.",
       QovVovividir::Theme::amber()},
  };
  const auto part = listed(evening).parts.at(0).url;
  double at = 1'710'100'000;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    // Each case is sent 100 s after the one before, starting at 1'710'100'100, so the three
    // sermons stay distinct in the sender's marks.
    const SentSermon sent = sermon("evening", 60, 900, at += 100, c.status);
    sender->marks().add(sent, "c1", now);
    // The part gets the same word as fingerprint that the sermon was made with, so the flow can
    // match the two.
    Studio::ClipsFlowPeer::fingerprint(*flow, part, "evening");
    auto& card =
        shown(new QovVovividir::SentCard(*flow, sent, listed(evening), false, desktop), 900);
    const auto* status = statusOf(card);
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->text().toStdString(), c.text);
    EXPECT_EQ(status->colour(), c.colour);
    // Must exist before the click to catch the address, and ends with the round, so each case sees
    // only its own.
    ViewTests::OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
    QTest::mouseClick(button(card, QStringLiteral("recordings.open")), Qt::LeftButton);
    EXPECT_EQ(opened.addresses,
              std::vector<std::string>{flow->sermonURL(sent.sermonID).absoluteString});
    if (c.status == Status::failed) ViewTests::saveGrab(*host, "After", "sermon-failed");
  }
}

TEST_F(SentSermonsView, SendAgainAnywayAsksAboutThePartItWasSentFromOnlyWhenNothingIsUnderWay) {
  const auto cases = AfterScreenTests::underWayCases();
  sentTwice();
  const auto unfinished = savedHalfway();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    sender->phase.set(c.phase);
    // Phase and pending are both set in every round so nothing carries over. The unfinished upload
    // has the same phase as the case that may start, so the phase alone cannot decide.
    sender->pending.set(c.pending ? std::optional(unfinished) : std::nullopt);
    ServiceDetail& view = detail(morning);
    const auto cards = all<QovVovividir::SentCard>(view);
    ASSERT_EQ(cards.size(), 2u);
    auto* again = button(*cards[0], QStringLiteral("recordings.again"));
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->isEnabled(), c.mayStart);
    QTest::mouseClick(again, Qt::LeftButton);
    // The first card is the newer sermon, sent from the second part, hence at(1). Nothing here
    // clears confirmingAgain, so the case that may start has to stay last in underWayCases.
    EXPECT_EQ(flow->confirmingAgain.get(),
              c.mayStart ? std::optional(listed(morning).parts.at(1).url) : std::nullopt);
  }
}

class SentSermonsAgain : public ServiceDetailTest {
 protected:
  // The presenter needs the host and the flow, which the base SetUp and the shown widget provide,
  // so it is built after them and kept in an optional until then.
  void SetUp() override {
    ServiceDetailTest::SetUp();
    shown(new QWidget, 600);
    presenter.emplace(*host, *flow, main);
    part = listed(evening).parts.at(0).url;
    lengths[part] = 61;
    sentFrom(part, sermon("evening", 60, 900, 1'710'100'000, Status::ready));
  }
  void TearDown() override {
    // Goes first, because the presenter was given references to the host and the flow that the
    // base class takes down.
    presenter.reset();
    ServiceDetailTest::TearDown();
  }

  // Running the main queue and then Qt's events lets the presenter react to the flow's question.
  // The result is null if no sheet came up, and should not be kept once the sheet is answered.
  QovVovividir::ConfirmSheet* ask() {
    flow->askToSendAgain(part);
    main.runUntilIdle();
    QApplication::processEvents();
    return presenter->sheet();
  }

  std::optional<QovVovividir::SendAgainPresenter> presenter;
  fs::path part;
};

TEST_F(SentSermonsAgain, KeepingItOrEscapingLeavesTheSermonAsSent) {
  const struct {
    std::string what;
    std::function<void(QovVovividir::ConfirmSheet&)> answer;
  } cases[] = {
      {"Keep it as sent",
       [](QovVovividir::ConfirmSheet& sheet) {
         QTest::mouseClick(button(sheet, QStringLiteral("again.keep")), Qt::LeftButton);
       }},
      {"Escape",
       [](QovVovividir::ConfirmSheet& sheet) { QTest::keyClick(&sheet, Qt::Key_Escape); }},
      {"closing the window", [](QovVovividir::ConfirmSheet& sheet) { sheet.close(); }},
  };
  // Each round asks afresh, so this also shows that a dismissed question can be put again for the
  // same part.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    QovVovividir::ConfirmSheet* sheet = ask();
    ASSERT_NE(sheet, nullptr);
    ASSERT_TRUE(sheet->isVisible());
    EXPECT_NE(button(*sheet, QStringLiteral("again.confirm")), nullptr);
    c.answer(*sheet);
    main.runUntilIdle();
    EXPECT_EQ(flow->confirmingAgain.get(), std::nullopt);
    EXPECT_EQ(presenter->sheet(), nullptr);
    // No step means the flow has not been started by any of the three answers.
    EXPECT_EQ(flow->step(), std::nullopt);
  }
}

TEST_F(SentSermonsAgain, SendingAgainClosesTheSheetOnceTheFlowHasStartedOver) {
  QovVovividir::ConfirmSheet* sheet = ask();
  ASSERT_NE(sheet, nullptr);
  ViewTests::saveGrab(*sheet, "After", "send-again-sheet");
  QTest::mouseClick(button(*sheet, QStringLiteral("again.confirm")), Qt::LeftButton);
  settle();
  EXPECT_EQ(flow->confirmingAgain.get(), std::nullopt);
  EXPECT_EQ(presenter->sheet(), nullptr);
  // Confirming leaves the flow with the very part that was asked about as its chosen recording.
  EXPECT_EQ(flow->selected.get(), part);
}

}  // namespace
