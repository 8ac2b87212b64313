// The trouble page over the real clip service and sign-in service, in one window: each trouble
// raised the way the world raises it (a session refused, a refusal of the clip service, a
// recording gone or still being recorded, a file that is no video), the card it shows, its fix,
// and the page and the requests that follow the fix.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QColor>
#include <QFileDialog>
#include <QMenu>
#include <QPalette>
#include <QTest>
#include <QToolButton>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "ClipPagesWindow.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleCard.h"
#include "QovVovividir/After/Parts/AfterIcon.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/FilePickerAnswers.h"
#include "QovVovividir/Support/OpenedAddresses.h"
#include "StreamBase/Coding/Json.h"

namespace {

namespace fs = std::filesystem;
namespace Theme = QovVovividir::Theme;
using ClipPagesEndToEndTests::ClipPagesWindow;
using Pellora::ClipService;
using Pellora::HostedServices;
using Strings = std::vector<std::string>;

// What the trouble card shows: its icon's colour, the title, the text and the ids of the fix's
// buttons in order.
struct Card {
  QColor colour;
  QString title;
  QString text;
  Strings fix;

  bool operator==(const Card&) const = default;
};

void PrintTo(const Card& card, std::ostream* out) {
  *out << card.colour.name().toStdString() << " \"" << card.title.toStdString() << "\" \""
       << card.text.toStdString() << "\" [";
  for (const auto& id : card.fix) *out << ' ' << id;
  *out << " ]";
}

Card shownCard(const ClipPagesWindow& road) {
  const auto* card = road.visible<QovVovividir::TroubleCard>(QStringLiteral("clips.trouble"));
  if (card == nullptr) return {};
  Card shown;
  for (QWidget* each : card->findChildren<QWidget*>()) {
    if (!each->isVisibleTo(card)) continue;
    if (dynamic_cast<QovVovividir::AfterIcon*>(each) != nullptr) {
      shown.colour = each->palette().color(QPalette::WindowText);
    }
    if (dynamic_cast<QAbstractButton*>(each) != nullptr) {
      shown.fix.push_back(each->objectName().toStdString());
    }
    if (const auto* words = dynamic_cast<QovVovividir::WrappedText*>(each)) {
      if (each->objectName() == QStringLiteral("clips.trouble.title")) shown.title = words->text();
      if (each->objectName() == QStringLiteral("clips.trouble.text")) shown.text = words->text();
    }
  }
  return shown;
}

// The step the strip shows; none without a strip or a page.
std::optional<int> stripStep(const ClipPagesWindow& road) {
  const QovVovividir::FlowPage* frame = road.frame();
  return frame == nullptr ? std::nullopt : frame->frame().step;
}

// Waits for the trouble page to show the card, on the step given, and saves its grab.
void expectTrouble(ClipPagesWindow& road, const Card& expected, int step, const char* grab) {
  ASSERT_TRUE(road.until([&] {
    return road.shownName() == "clips.screen.trouble" && shownCard(road) == expected;
  })) << road.shownName();
  EXPECT_EQ(shownCard(road), expected);
  EXPECT_EQ(stripStep(road), std::optional(step));
  EXPECT_TRUE(road.frame()->frame().needsYou);
  road.grab(grab, "ClipsTrouble");
}

// The clip service's verdict on a church, as it answers the precheck.
TestSupport::LocalWebServer::Answer precheck(const std::string& state, const std::string& church) {
  return HostedServices::json(200, R"({"state":")" + state + R"(","church_name":")" + church +
                                       R"(","is_owner":true,"email_when_ready":true})");
}

bool pendingSaved(const ClipPagesWindow& road) {
  return fs::exists(road.rig.pending.pendingFile());
}

// The precheck's verdict for each church asked: `refused` answered for the church `refusing`,
// a church that may send for every other.
void answerPrechecks(ClipPagesWindow& road, const std::string& refusing,
                     TestSupport::LocalWebServer::Answer refused) {
  road.rig.server.on(ClipService::path("precheck"), [refusing, refused](const auto& request) {
    if (StreamBase::parseJson(request.body).value("church_id", "") == refusing) return refused;
    return precheck("ready", "Hope Chapel");
  });
}

std::string lastPrecheckedChurch(ClipPagesWindow& road) {
  const auto asked = road.rig.server.requests(ClipService::path("precheck"));
  if (asked.empty()) return {};
  return StreamBase::parseJson(asked.back().body).value("church_id", "");
}

// The sign-in service refuses to renew the session.
void refuseRenewal(ClipPagesWindow& road) {
  road.rig.server.answer(std::string(HostedServices::tokenPath),
                         HostedServices::refusal(400, "refresh_token_not_found"));
}

const Card signInCard{Theme::text(),
                      "Sign in again to send this sermon",
                      "Your sign-in has expired. Your choice and trim are kept.",
                      {}};

// The session ended while choosing: the card alone in a window that cannot sign in again; once
// the window can, its button signs in once and choosing goes on.
TEST(ClipPagesEndToEnd, TroubleSignInWhileChoosingOffersTheWindowsSignInOnly) {
  int signIns = 0;
  ClipPagesWindow road;
  ASSERT_NO_FATAL_FAILURE(road.open());
  refuseRenewal(road);
  // The stored session has expired meanwhile: the next request renews it first.
  road.rig.clock = road.rig.clock.load() + 7200;
  road.press(QStringLiteral("clips.start"));
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, signInCard, 1, "sign-in-no-button-real"));
  EXPECT_GE(road.rig.requests(HostedServices::tokenPath), 1);

  road.signInAgain.set(QovVovividir::SignInAction([&signIns] { ++signIns; }));
  Card offered = signInCard;
  offered.fix = {"signin.again"};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, offered, 1, "sign-in-real"));
  road.press(QStringLiteral("signin.again"));
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.choose"; }))
      << road.shownName();
  EXPECT_EQ(signIns, 1);
}

// The session ended under the upload: part 2's signing is refused and so is the renewal. The
// trouble stops step 4; signing in again leaves the upload saved, to be carried on or discarded
// from the interrupted page.
TEST(ClipPagesEndToEnd, TroubleSignInWhileSendingKeepsTheUploadForLater) {
  int signIns = 0;
  ClipPagesWindow road;
  road.signInAgain.set(QovVovividir::SignInAction([&signIns] { ++signIns; }));
  ASSERT_NO_FATAL_FAILURE(road.open());
  ASSERT_NO_FATAL_FAILURE(road.toCheck());
  road.rig.service.refuse("part 2", 401, "unauthenticated");
  refuseRenewal(road);
  road.press(QStringLiteral("clips.send"));
  Card offered = signInCard;
  offered.fix = {"signin.again"};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, offered, 4, "sign-in-sending-real"));
  EXPECT_TRUE(pendingSaved(road));

  road.press(QStringLiteral("signin.again"));
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.interrupted"; }))
      << road.shownName();
  EXPECT_EQ(signIns, 1);
  EXPECT_TRUE(pendingSaved(road));
  ASSERT_TRUE(road.sender->pending.get().has_value());
  EXPECT_EQ(road.sender->pending.get()->completedParts, std::set<std::int64_t>{1});
  EXPECT_EQ(road.rig.service.steps(),
            (Strings{"reserve " + road.sender->pending.get()->idempotencyKey, "part 1", "put 1"}));
}

// The address not confirmed yet: the web page opens where it is confirmed and the card stays;
// checking again once it is confirmed goes on choosing.
TEST(ClipPagesEndToEnd, TroubleEmailUnconfirmedOpensTheConfirmPageUntilCheckedAgain) {
  ViewTests::OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
  ClipPagesWindow road;
  ASSERT_NO_FATAL_FAILURE(road.open());
  road.rig.server.answer(
      ClipService::path("precheck"),
      HostedServices::json(403, R"({"error":{"code":"email_unconfirmed","message":"No"}})"));
  road.press(QStringLiteral("clips.start"));
  const Card unconfirmed{
      Theme::amber(),
      "Confirm your email first",
      "Confirm your email on the web, with the code we sent you. Then check again here.",
      {"clips.trouble.fix", "clips.checkagain"}};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, unconfirmed, 1, "email-real"));

  road.press(QStringLiteral("clips.trouble.fix"));
  ASSERT_TRUE(road.until([&] { return !opened.addresses.empty(); }));
  EXPECT_EQ(opened.addresses, Strings{"https://127.0.0.1:" + std::to_string(road.rig.relay.port()) +
                                      "/web/rozuva/pellora"});
  EXPECT_EQ(road.shownName(), "clips.screen.trouble");

  const int asked = road.rig.requests(ClipService::path("precheck"));
  road.rig.server.answer(ClipService::path("precheck"), precheck("ready", "Grace Chapel"));
  road.press(QStringLiteral("clips.checkagain"));
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.choose"; }))
      << road.shownName();
  EXPECT_EQ(road.rig.requests(ClipService::path("precheck")), asked + 1);
}

// Not allowed for the church: with one church, only checking again; with two, the menu of both,
// and the other one chosen is checked at the clip service and choosing goes on.
TEST(ClipPagesEndToEnd, TroubleNotAllowedOffersTheOtherChurchesWhenThereAreAny) {
  const Card oneChurch{Theme::amber(),
                       "You can’t send sermons for Grace Church",
                       "Ask your church’s Owner or an Admin to let you, or choose another church.",
                       {"clips.checkagain"}};
  Card twoChurches = oneChurch;
  twoChurches.fix = {"clips.changechurch", "clips.checkagain"};
  const struct {
    const char* grab;
    std::vector<Pellora::Church> churches;
    Card card;
  } rows[] = {
      {"not-allowed-real", {{"c1", "Grace"}}, oneChurch},
      {"not-allowed-churches-real", {{"c1", "Grace"}, {"c2", "Hope"}}, twoChurches},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.grab);
    ClipPagesWindow road;
    road.who.churches = row.churches;
    answerPrechecks(road, "c1", precheck("not_allowed", "Grace Church"));
    ASSERT_NO_FATAL_FAILURE(road.open());
    road.press(QStringLiteral("clips.start"));
    ASSERT_NO_FATAL_FAILURE(expectTrouble(road, row.card, 1, row.grab));
    if (row.churches.size() < 2) continue;

    auto* menuButton = road.visible<QToolButton>(QStringLiteral("clips.changechurch"));
    ASSERT_NE(menuButton, nullptr);
    ASSERT_NE(menuButton->menu(), nullptr);
    const auto items = menuButton->menu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), "Grace");
    EXPECT_EQ(items[1]->text(), "Hope");
    items[1]->trigger();
    // Choosing shows at once; the clip service's answer for the church chosen comes after.
    EXPECT_TRUE(road.until([&] {
      const auto& answer = road.flow->precheck.get();
      return road.shownName() == "clips.screen.choose" && answer &&
             answer->churchName == "Hope Chapel";
    })) << road.shownName();
    EXPECT_EQ(lastPrecheckedChurch(road), "c2");
    EXPECT_EQ(road.sender->churchID.get(), std::optional<std::string>("c2"));
  }
}

// Refused for the church under the upload: carrying on or throwing it away, not checking
// again; thrown away, the clip service is told and the saved upload is gone.
TEST(ClipPagesEndToEnd, TroubleNotAllowedWhileSendingDiscardsTheUploadAtTheService) {
  ClipPagesWindow road;
  ASSERT_NO_FATAL_FAILURE(road.open());
  ASSERT_NO_FATAL_FAILURE(road.toCheck());
  road.rig.service.refuse("part 2", 403, "forbidden");
  road.press(QStringLiteral("clips.send"));
  const Card refused{Theme::amber(),
                     "You can’t send sermons for Grace Chapel",
                     "Ask your church’s Owner or an Admin to let you, or choose another church.",
                     {"clips.carryon", "clips.discard"}};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, refused, 4, "not-allowed-sending-real"));
  EXPECT_TRUE(pendingSaved(road));

  road.press(QStringLiteral("clips.discard"));
  ASSERT_TRUE(road.until([&] { return road.page->discardSheet() != nullptr; }));
  EXPECT_EQ(road.page->discarding(), std::optional<QString>(QStringLiteral("Discard it")));
  road.press(QStringLiteral("discard.confirm"));
  ASSERT_TRUE(road.until([&] {
    const auto steps = road.rig.service.steps();
    return !steps.empty() && steps.back() == "abort" && !pendingSaved(road);
  })) << road.shownName();
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.choose"; }))
      << road.shownName();
  EXPECT_EQ(road.sender->pending.get(), std::nullopt);
}

// The recording gone between the check and Send: the cut's own sentence on the sending step,
// nothing reserved; the keyboard reaches Try again, which goes back to the check.
TEST(ClipPagesEndToEnd, TroubleFailedSaysTheCutsWordsAndTryAgainGoesBackToTheCheck) {
  ClipPagesWindow road;
  ASSERT_NO_FATAL_FAILURE(road.open());
  ASSERT_NO_FATAL_FAILURE(road.toCheck());
  ASSERT_TRUE(road.sender->recording.get().has_value());
  ASSERT_TRUE(fs::remove(*road.sender->recording.get()));
  road.press(QStringLiteral("clips.send"));
  const Card failed{Theme::amber(),
                    "The sermon wasn’t sent",
                    "This recording can't be read.",
                    {"clips.trouble.fix"}};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, failed, 4, "failed-real"));

  road.window.activateWindow();
  auto* fix = road.visible<QAbstractButton>(QStringLiteral("clips.trouble.fix"));
  ASSERT_NE(fix, nullptr);
  for (int tab = 0; tab < 20 && QApplication::focusWidget() != fix; ++tab) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : road.page.get(), Qt::Key_Tab);
  }
  ASSERT_EQ(QApplication::focusWidget(), fix);
  QTest::keyClick(fix, Qt::Key_Space);
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.check"; }))
      << road.shownName();
  EXPECT_EQ(stripStep(road), std::optional(3));
  EXPECT_EQ(road.rig.service.reservations(), 0);
  EXPECT_EQ(road.rig.service.requests().size(), 0u);
}

// The studio recording an evening service: its card leads to the trouble, and choosing
// another recording starts the choice over.
TEST(ClipPagesEndToEnd, TroubleStillRecordingLeadsBackToChoosing) {
  ClipPagesWindow road;
  Studio::ServiceSession& session = road.studio.rig().session();
  ASSERT_TRUE(road.until([&] { return session.isReady(); }));
  ASSERT_EQ(session.goLiveAtOnce("Evening", true, {}, false), std::nullopt);
  ASSERT_TRUE(road.until([&] {
    const auto recorder = session.runner().recorder();
    return recorder != nullptr && !recorder->status().parts.empty();
  }));
  ASSERT_NO_FATAL_FAILURE(road.open());
  road.press(QStringLiteral("clips.start"));
  QString recordingCard;
  for (const auto& service : road.board->services.get()) {
    if (service.isRecordingNow()) {
      recordingCard = QStringLiteral("clips.card.") + QString::fromStdString(service.id);
    }
  }
  ASSERT_FALSE(recordingCard.isEmpty());
  road.press(recordingCard);
  const Card stillRecording{Theme::red(),
                            "This service is still being recorded",
                            "You can make clips from it when the service ends.",
                            {"clips.trouble.fix"}};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, stillRecording, 1, "still-recording-real"));

  road.press(QStringLiteral("clips.trouble.fix"));
  EXPECT_TRUE(road.until([&] { return road.shownName() == "clips.screen.choose"; }))
      << road.shownName();
  EXPECT_EQ(road.flow->selected.get(), std::nullopt);
}

// A text file named like a video, given through the video chooser: the trouble on the trim
// step; choosing another file opens the chooser again over the choose page.
TEST(ClipPagesEndToEnd, TroubleUnreadableOpensTheChooserAgain) {
  ClipPagesWindow road;
  const fs::path elsewhere = road.rig.folder / "Elsewhere";
  fs::create_directories(elsewhere);
  std::ofstream(elsewhere / "notes.mp4") << "Sermon notes: grace, then peace.\n";
  ASSERT_NO_FATAL_FAILURE(road.open());
  road.page->chooseVideo();
  ASSERT_TRUE(road.until([] { return ViewTests::shownFilePicker() != nullptr; }));
  ASSERT_NO_FATAL_FAILURE(ViewTests::answerFilePicker(elsewhere, QStringLiteral("notes.mp4")));
  const Card unreadable{Theme::amber(),
                        "This file can’t be read",
                        "Choose an MP4 or MOV video.",
                        {"clips.trouble.fix"}};
  ASSERT_NO_FATAL_FAILURE(expectTrouble(road, unreadable, 2, "unreadable-real"));

  road.press(QStringLiteral("clips.trouble.fix"));
  EXPECT_TRUE(road.until([&] {
    return road.shownName() == "clips.screen.choose" && road.page->isPicking() &&
           ViewTests::shownFilePicker() != nullptr;
  })) << road.shownName();
  if (QFileDialog* picker = ViewTests::shownFilePicker()) picker->reject();
  EXPECT_TRUE(road.until([&] { return !road.page->isPicking(); }));
}

}  // namespace
