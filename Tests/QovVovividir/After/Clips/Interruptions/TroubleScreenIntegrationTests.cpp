// The trouble page over the real flow and sender, through the clip-making page: each trouble's
// card and its fix, what pressing the fix asks of the flow, and the page that follows; and the
// words and fixes alone.

#include "QovVovividir/After/Clips/Interruptions/TroubleScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDesktopServices>
#include <QMenu>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <string>
#include <vector>

#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleCard.h"
#include "QovVovividir/After/Clips/Interruptions/TroubleWords.h"
#include "QovVovividir/After/Parts/AfterButton.h"
#include "QovVovividir/Kit/Look/Theme.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"

namespace {

using ClipsPageFixtures::ClipsPageTest;
using Studio::ClipsFlowPeer;
using Studio::ClipsStep;
using Studio::ClipsTrouble;
using Case = ClipsTrouble::Case;
using Does = QovVovividir::TroubleButton::Does;
using Kind = QovVovividir::QovButtonStyle::Kind;
namespace Theme = QovVovividir::Theme;

// Each row compares the whole value: icon, colour, title and text. The church name and the failure
// message come from outside, so their rows show where they land: the name closes the title, and
// the message becomes the text unchanged, tags and line break included.
TEST(TroubleWordsTest, EachTroublesCard) {
  const struct {
    ClipsTrouble trouble;
    QovVovividir::TroubleWords words;
  } cases[] = {
      {ClipsTrouble::of(Case::signIn),
       {"lock", Theme::text(), "Sign in again to send this sermon",
        "Your sign-in has expired. Your choice and trim are kept."}},
      {ClipsTrouble::of(Case::emailUnconfirmed),
       {"envelope", Theme::amber(), "Confirm your email first",
        "Confirm your email on the web, with the code we sent you. Then check again here."}},
      {ClipsTrouble::notAllowed("Grace Church"),
       {"person.badge.minus", Theme::amber(), "You can’t send sermons for Grace Church",
        "Ask your church’s Owner or an Admin to let you, or choose another church."}},
      {ClipsTrouble::failed("The file <b>went</b> away.\nTry again."),
       {"exclamationmark.triangle", Theme::amber(), "The sermon wasn’t sent",
        "The file <b>went</b> away.\nTry again."}},
      {ClipsTrouble::of(Case::stillRecording),
       {"circle.fill", Theme::red(), "This service is still being recorded",
        "You can make clips from it when the service ends."}},
      {ClipsTrouble::of(Case::unreadable),
       {"exclamationmark.triangle", Theme::amber(), "This file can’t be read",
        "Choose an MP4 or MOV video."}},
  };
  // These are expectations rather than assertions, so one wrong row doesn't hide the rows after
  // it; the expected title names the row that failed.
  for (const auto& each : cases) {
    EXPECT_EQ(QovVovividir::troubleWords(each.trouble), each.words)
        << each.words.title.toStdString();
  }
}

// What each fix offers: signing in only when the window can; the church menu from two
// churches; with an upload waiting, carrying it on or throwing it away instead of asking again.
TEST(TroubleWordsTest, EachTroublesFix) {
  // Reduces the buttons to their ids in the order troubleFix gives them, so the comparisons below
  // fail on a wrong order as well as on a missing or extra button.
  const auto ids = [](const ClipsTrouble& trouble, bool signIn, std::size_t churches,
                      bool pending) {
    std::vector<std::string> found;
    for (const auto& button : QovVovividir::troubleFix(trouble, signIn, churches, pending))
      found.push_back(button.id.toStdString());
    return found;
  };
  using Ids = std::vector<std::string>;
  const auto notAllowed = ClipsTrouble::notAllowed("Grace");
  const auto signIn = ClipsTrouble::of(Case::signIn);
  // Two by two: with and without a waiting upload, for one church and for two. Troubles whose fix
  // depends on neither must give the same ids in all four rounds.
  for (const bool pending : {false, true}) {
    for (const std::size_t churches : {1, 2}) {
      SCOPED_TRACE(std::to_string(churches) + (pending ? " churches, pending" : " churches"));
      EXPECT_EQ(ids(signIn, true, churches, pending), Ids{"signin.again"});
      // Without a way to sign in the list is empty; no other button takes its place.
      EXPECT_EQ(ids(signIn, false, churches, pending), Ids{});
      // Built up the way the rule reads. One church and nothing waiting gives only
      // clips.checkagain; two churches and a waiting upload give clips.changechurch,
      // clips.carryon, clips.discard, in that order.
      Ids expected;
      if (churches >= 2) expected.push_back("clips.changechurch");
      if (pending) {
        expected.insert(expected.end(), {"clips.carryon", "clips.discard"});
      } else {
        expected.push_back("clips.checkagain");
      }
      EXPECT_EQ(ids(notAllowed, false, churches, pending), expected);
      EXPECT_EQ(ids(ClipsTrouble::of(Case::emailUnconfirmed), true, churches, pending),
                (Ids{"clips.trouble.fix", "clips.checkagain"}));
    }
  }
  // The ids alone say nothing of words, icons or kinds, so the longest fix is checked here by
  // value. The size is asserted first because the lines below index into the list.
  const auto both = QovVovividir::troubleFix(notAllowed, true, 2, true);
  ASSERT_EQ(both.size(), 3u);
  EXPECT_EQ(both[0].kind, Kind::primary);
  EXPECT_EQ(both[1],
            (QovVovividir::TroubleButton{Does::carryOn, "Carry on", "arrow.triangle.2.circlepath",
                                         Kind::secondary, "clips.carryon", false}));
  // Carry on and Discard share the secondary kind, so the kind can't tell the destructive one
  // apart. The last value does: true here, false for Carry on.
  EXPECT_EQ(both[2], (QovVovividir::TroubleButton{Does::discard, "Discard it", std::nullopt,
                                                  Kind::secondary, "clips.discard", true}));
  // Troubles answered by a single button. The rows leave out the button's last value, so it keeps
  // its default.
  const struct {
    ClipsTrouble trouble;
    QovVovividir::TroubleButton button;
  } single[] = {
      {ClipsTrouble::failed("x"),
       {Does::tryAgain, "Try again", "arrow.triangle.2.circlepath", Kind::primary,
        "clips.trouble.fix"}},
      {ClipsTrouble::of(Case::stillRecording),
       {Does::chooseRecording, "Choose another recording", "film", Kind::secondary,
        "clips.trouble.fix"}},
      {ClipsTrouble::of(Case::unreadable),
       {Does::chooseFile, "Choose another file", "folder", Kind::primary, "clips.trouble.fix"}},
  };
  // Asked with signing in possible and two churches, to show that neither adds a button to these
  // troubles.
  for (const auto& each : single) {
    EXPECT_EQ(QovVovividir::troubleFix(each.trouble, true, 2, false),
              std::vector<QovVovividir::TroubleButton>{each.button});
  }
}

// Reads the page through its widgets' object names and puts the flow into a state through
// ClipsFlowPeer. The helpers are public because the row checks further down call them through a
// TroublePage reference.
class TroublePage : public ClipsPageTest {
 public:
  template <class T>
  T* shown(const QString& name) const {
    return visible<T>(name);
  }
  // The ids of the buttons shown on the card, in order.
  std::vector<std::string> fix() const {
    std::vector<std::string> found;
    const auto* card = shown<QovVovividir::TroubleCard>(QStringLiteral("clips.trouble"));
    if (card == nullptr) return {"<no card>"};
    // The search goes through nested children too and follows the object tree, so the order
    // compared is that of the widgets in the tree, not their places on the screen.
    for (QWidget* widget : card->findChildren<QWidget*>()) {
      // The cast also takes in the tool button that opens the church menu. Visibility is asked
      // relative to the card, so it doesn't depend on the window being on screen.
      if (dynamic_cast<QAbstractButton*>(widget) != nullptr && widget->isVisibleTo(card))
        found.push_back(widget->objectName().toStdString());
    }
    return found;
  }
  // Every button shown whole inside the card, and the icon's tile too: the card is as tall as
  // its wrapped words need.
  bool fixInsideCard() const {
    const auto* card = shown<QovVovividir::TroubleCard>(QStringLiteral("clips.trouble"));
    if (card == nullptr) return false;
    for (QWidget* widget : card->findChildren<QWidget*>()) {
      if (!widget->isVisibleTo(card) || widget->height() == 0) continue;
      // A child's own position is relative to its direct parent, so it is mapped to the card
      // before the two rectangles are compared.
      const QRect inCard(widget->mapTo(card, QPoint(0, 0)), widget->size());
      if (!card->rect().contains(inCard)) return false;
      // A layout short of room can squeeze a button and still keep it inside the card, so its
      // height must be exactly 32 as well.
      if (dynamic_cast<QAbstractButton*>(widget) != nullptr && widget->height() != 32) return false;
    }
    return true;
  }
  QString title() const {
    const auto* text = shown<QovVovividir::WrappedText>(QStringLiteral("clips.trouble.title"));
    return text == nullptr ? QStringLiteral("<none>") : text->text();
  }
  // A failed assertion here leaves only this helper, and the calling test runs on. Settling at the
  // end lets callers read the page straight after the press.
  void press(const char* id) {
    auto* button = shown<QAbstractButton>(QString::fromLatin1(id));
    ASSERT_NE(button, nullptr) << id;
    QTest::mouseClick(button, Qt::LeftButton);
    settle();
  }
  // The step says where the flow was stopped and so what the strip shows; by default that is
  // trimming. It works on the flow alone, so it can be called before or after makePage.
  void raise(ClipsTrouble trouble, ClipsStep step = ClipsStep::trim) {
    ClipsFlowPeer::step(*rig.flow, step);
    ClipsFlowPeer::trouble(*rig.flow, std::move(trouble));
    settle();
  }
  // The half-finished upload is written to the store, then read back into the sender's pending
  // value, so both hold the same one.
  void keepHalfway() {
    rig.savedHalfway();
    rig.sender->pending.set(rig.store.read());
  }
};

// Each trouble on the page: its card, its buttons, what pressing the fix does and the page that
// follows, with the step strip on the step the trouble stopped.
TEST_F(TroublePage, EachTroubleShowsItsCardAndItsFixLeadsOn) {
  int signIns = 0;
  signInAgain.set(QovVovividir::SignInAction([&signIns] { ++signIns; }));
  ViewTests::OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
  rig.firstPart("Evening", "fp-e");
  makePage();
  // One page serves all the rows in turn. Each round raises its trouble at the trim step again, so
  // it doesn't matter that the row before moved on to another page. A null press means the card is
  // only looked at, and its check is never called.
  const struct {
    const char* grab;
    ClipsTrouble trouble;
    std::vector<std::string> fix;
    const char* press;
    std::function<void(TroublePage&)> check;
  } rows[] = {
      {"sign-in",
       ClipsTrouble::of(Case::signIn),
       {"signin.again"},
       "signin.again",
       [&signIns](TroublePage& test) {
         EXPECT_EQ(signIns, 1);
         EXPECT_EQ(test.shownName(), "clips.screen.trim");
       }},
      {"email",
       ClipsTrouble::of(Case::emailUnconfirmed),
       {"clips.trouble.fix", "clips.checkagain"},
       "clips.trouble.fix",
       [&opened](TroublePage& test) {
         ASSERT_EQ(opened.addresses.size(), 1u);
         EXPECT_EQ(opened.addresses.front(), test.rig.flow->confirmURL().absoluteString);
         EXPECT_EQ(test.shownName(), "clips.screen.trouble") << "the trouble stays";
         // Counted just before the press, because the flow may have asked already; only an
         // increase proves that this press did it.
         const std::size_t asked = test.rig.prechecks.size();
         test.press("clips.checkagain");
         EXPECT_GT(test.rig.prechecks.size(), asked) << "checking again asks the clip service";
       }},
      {"not-allowed",
       ClipsTrouble::notAllowed("Grace Church"),
       {"clips.changechurch", "clips.checkagain"},
       nullptr,
       {}},
      {"failed",
       ClipsTrouble::failed("The recording is gone."),
       {"clips.trouble.fix"},
       "clips.trouble.fix",
       [](TroublePage& test) { EXPECT_EQ(test.shownName(), "clips.screen.trim"); }},
      {"still-recording",
       ClipsTrouble::of(Case::stillRecording),
       {"clips.trouble.fix"},
       "clips.trouble.fix",
       [](TroublePage& test) { EXPECT_EQ(test.shownName(), "clips.screen.choose"); }},
      {"unreadable",
       ClipsTrouble::of(Case::unreadable),
       {"clips.trouble.fix"},
       "clips.trouble.fix",
       [](TroublePage& test) {
         // Which page follows is left open; what matters is that the trouble is gone and the
         // chooser is up.
         EXPECT_NE(test.shownName(), "clips.screen.trouble");
         EXPECT_TRUE(test.page->isPicking()) << "the file chooser is open over the next page";
       }},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.grab);
    raise(row.trouble);
    ASSERT_EQ(shownName(), "clips.screen.trouble");
    const QovVovividir::FlowPage* shownFrame = frame();
    ASSERT_NE(shownFrame, nullptr);
    // Step 2 is trimming, the default in raise. The upload test below stops at sending and expects
    // 4.
    EXPECT_EQ(shownFrame->frame().step, std::optional<int>(2));
    EXPECT_TRUE(shownFrame->frame().needsYou);
    EXPECT_EQ(title(), QovVovividir::troubleWords(row.trouble).title);
    EXPECT_EQ(fix(), row.fix);
    EXPECT_TRUE(fixInsideCard());
    // Grabbed before the press, which in most rows leaves the trouble page.
    ViewTests::saveGrab(*page, "ClipsTrouble", row.grab);
    if (row.press != nullptr) {
      press(row.press);
      row.check(*this);
    }
  }
}

// A sign-in trouble in a window that cannot sign in again: the card alone; once the window
// offers it, the button.
TEST_F(TroublePage, SignInOffersOnlyWhatTheWindowCan) {
  raise(ClipsTrouble::of(Case::signIn));
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.trouble");
  EXPECT_EQ(fix(), std::vector<std::string>{});
  ViewTests::saveGrab(*page, "ClipsTrouble", "sign-in-no-button");
  int signIns = 0;
  // Set after the page was built and without building it again: the card has to follow the value
  // as it changes.
  signInAgain.set(QovVovividir::SignInAction([&signIns] { ++signIns; }));
  settle();
  EXPECT_EQ(fix(), std::vector<std::string>{"signin.again"});
}

// Not allowed while an upload waits, in the sending step: carrying on or throwing it away (in
// red, asking first); the church menu lists every church and moves the flow to the one chosen.
TEST_F(TroublePage, NotAllowedWhileAnUploadWaits) {
  keepHalfway();
  ClipsFlowPeer::step(*rig.flow, ClipsStep::sending);
  ClipsFlowPeer::sentHere(*rig.flow);
  // Here the trouble isn't set by hand. The flow has to work it out from the sender's refusal, and
  // the waiting upload then swaps checking again for carrying on or discarding.
  rig.sender->problem.set(BrevaneWeb::Problem(BrevaneWeb::Problem::Kind::refused,
                                              "You can't send for this church.", "forbidden"));
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.trouble");
  const QovVovividir::FlowPage* shownFrame = frame();
  ASSERT_NE(shownFrame, nullptr);
  EXPECT_EQ(shownFrame->frame().step, std::optional<int>(4));
  EXPECT_EQ(fix(),
            (std::vector<std::string>{"clips.changechurch", "clips.carryon", "clips.discard"}));
  const auto* discard = shown<QovVovividir::AfterButton>(QStringLiteral("clips.discard"));
  ASSERT_NE(discard, nullptr);
  EXPECT_EQ(discard->kind(), Kind::secondary);
  ViewTests::saveGrab(*page, "ClipsTrouble", "not-allowed-pending");
  press("clips.discard");
  // The press only opens the question, which carries the words of the button that asked it.
  ASSERT_NE(page->discardSheet(), nullptr);
  EXPECT_EQ(page->discarding(), std::optional<QString>(QStringLiteral("Discard it")));

  auto* menuButton = shown<QToolButton>(QStringLiteral("clips.changechurch"));
  ASSERT_NE(menuButton, nullptr);
  const QMenu* menu = menuButton->menu();
  ASSERT_NE(menu, nullptr);
  const auto actions = menu->actions();
  // Asserted before the items are indexed. The menu is read without being opened.
  ASSERT_EQ(actions.size(), 2);
  EXPECT_EQ(actions[0]->text(), "Grace");
  EXPECT_EQ(actions[1]->text(), "Hope");
}

// The keyboard reaches the fix: Tab to it, Space presses it.
TEST_F(TroublePage, TabReachesTheFixAndSpacePressesIt) {
  rig.firstPart("Evening", "fp-e");
  raise(ClipsTrouble::failed("The service is down."));
  makePage();
  // Qt reports a focus widget only while one of the application's windows is active, so the loop
  // below depends on this.
  window.activateWindow();
  auto* fixButton = shown<QAbstractButton>(QStringLiteral("clips.trouble.fix"));
  ASSERT_NE(fixButton, nullptr);
  // The limit of 20 ends the loop if the button can't be reached by Tab. While nothing has the
  // focus, the key goes to the page.
  for (int tab = 0; tab < 20 && QApplication::focusWidget() != fixButton; ++tab) {
    QWidget* focused = QApplication::focusWidget();
    QTest::keyClick(focused != nullptr ? focused : page.get(), Qt::Key_Tab);
  }
  // The Space below is sent straight to the button and would arrive without focus, so this line is
  // what proves that Tab got there.
  ASSERT_EQ(QApplication::focusWidget(), fixButton);
  QTest::keyClick(fixButton, Qt::Key_Space);
  settle();
  EXPECT_EQ(shownName(), "clips.screen.trim");
}

// Outside words stay text: a 10,000-letter message with lines and a link wraps and the page
// scrolls; a 1,000-letter church name wraps in the title; 200 churches make 200 items; no
// church named yet still makes a title.
TEST_F(TroublePage, LongAndMarkedUpWordsStayPlainAndInside) {
  // Each line is 96 letters: 35 of link, 60 of w and the line break. A hundred make 9,600, and
  // resizing adds 400 more w, so the message ends in one long run with no space to wrap at.
  std::string message;
  for (int line = 0; line < 100; ++line)
    message += "<a href=\"https://example.org\">x</a>" + std::string(60, 'w') + "\n";
  message.resize(10'000, 'w');
  raise(ClipsTrouble::failed(message));
  makePage({900, 600});
  const auto* text = shown<QovVovividir::WrappedText>(QStringLiteral("clips.trouble.text"));
  ASSERT_NE(text, nullptr);
  // The whole message is compared, tags included, so nothing was cut or read as markup.
  EXPECT_EQ(text->text().toStdString(), message);
  const auto* card = shown<QovVovividir::TroubleCard>(QStringLiteral("clips.trouble"));
  ASSERT_NE(card, nullptr);
  EXPECT_LE(card->width(), QovVovividir::TroubleCard::widest);
  EXPECT_GT(card->height(), 600) << "the card is taller than the page, which scrolls";
  ViewTests::saveGrab(*page, "ClipsTrouble", "failed-long");

  std::vector<Pellora::Church> churches;
  for (int number = 0; number < 200; ++number)
    churches.push_back({"c" + std::to_string(number), "Church " + std::to_string(number)});
  // The page from above is kept; the new identity must reach the menu through the trouble raised
  // next. The current church, c0, is one of the 200 items.
  rig.who = Pellora::Identity{"u1", "ann@example.org", churches, "c0"};
  raise(ClipsTrouble::notAllowed(std::string(1000, 'G')));
  ASSERT_EQ(shownName(), "clips.screen.trouble");
  EXPECT_EQ(title().toStdString(), "You can’t send sermons for " + std::string(1000, 'G'));
  auto* menuButton = shown<QToolButton>(QStringLiteral("clips.changechurch"));
  ASSERT_NE(menuButton, nullptr);
  const QMenu* menu = menuButton->menu();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->actions().size(), 200);
  ViewTests::saveGrab(*page, "ClipsTrouble", "not-allowed-long-name");

  // An empty name leaves the title ending in a space, with no other word put in its place.
  raise(ClipsTrouble::notAllowed(""));
  EXPECT_EQ(title().toStdString(), "You can’t send sermons for ");
}

}  // namespace
