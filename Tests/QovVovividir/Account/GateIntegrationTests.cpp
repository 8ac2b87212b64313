/*
 * Takes the gate through whole flows, from the signed-out card over the browser sign-in, greeting
 * and terms to the workspace. Tests prepare saved state with saveIdentity(), acceptHere() and
 * chooseReports(), call start(), then click or press keys and call settle() before looking at the
 * result. They judge it by the face shown, the widgets found by object name, the steps reported
 * and the requests counted. The browser is an object of the fixture that records the pages it was
 * asked to open and how often it was cancelled.
 */
#include <gtest/gtest.h>

#include <QLabel>
#include <QTest>

#include "QovVovividir/Account/GateWords.h"
#include "QovVovividir/Account/SignedInCard.h"
#include "QovVovividir/Kit/Controls/SwitchToggle.h"
#include "QovVovividir/Support/GateFixture.h"

namespace {

using QovVovividir::GateFace;
using Strings = std::vector<std::string>;

struct Gate : ::testing::Test, ViewTests::GateFixture {
  // From the signed-out card to the callback, as the person does it with the keyboard.
  void signInThroughTheBrowser() {
    // Needs start() first. A failed ASSERT leaves this helper alone, and the calling test runs on.
    ASSERT_EQ(gate->face(), GateFace::signedOut);
    gate->activateWindow();
    QWidget* signIn = find("signin.signIn");
    ASSERT_NE(signIn, nullptr);
    // Tab goes from the window to the card's first button.
    for (int press = 0; press < 4 && QApplication::focusWidget() != signIn; ++press) {
      // Until a widget has the focus the key goes to the gate itself. The limit of four presses
      // ends the loop if the button can't be reached.
      QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : gate.get(),
                      Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), signIn);
    QTest::keyClick(signIn, Qt::Key_Return);
    settle();
    ASSERT_EQ(browser->pages.size(), 1U);
    ASSERT_EQ(gate->face(), GateFace::waiting);
    grab("waiting");
    gate->receiveCallback(callback("code-ann"));
    settle(true);
  }
};

TEST_F(Gate, ABuildWithoutAKeyOffersNoSignIn) {
  // The configuration holds the service's address and nothing else, which is enough to make an
  // account but not to sign in.
  auto keyless = std::make_shared<Pellora::Account>(
      Pellora::PelloraConfig({{"QOV_SUPABASE_URL", server.url("/sb")}}, {}), store,
      std::make_shared<Platform::CurlHttpSession>(certificates.authority()));
  start(true, keyless);
  EXPECT_EQ(gate->face(), GateFace::signedOut);
  EXPECT_EQ(text("signin.notSetUp"), QovVovividir::GateWords::notSetUp);
  // The buttons must be absent, not merely disabled.
  EXPECT_EQ(find("signin.signIn"), nullptr);
  EXPECT_EQ(find("signin.create"), nullptr);
  grab("no key");
}

TEST_F(Gate, ABrowserSignInGreetsThenAsksForTheTermsAndTheReportsThenOpensTheWorkspace) {
  start();
  grab("signed out");
  signInThroughTheBrowser();
  ASSERT_EQ(gate->face(), GateFace::greeting);
  EXPECT_TRUE(shows("Grace \u00B7 u1@example.org"));
  grab("greeting");
  // "Continue" before the terms lookup has answered.
  click("signin.continue", true);
  EXPECT_EQ(gate->face(), GateFace::oneMoment);
  // With the lookup unanswered it is not known whether the terms are needed, so there is nothing
  // to accept yet.
  EXPECT_EQ(find("terms.accept"), nullptr);
  grab("one moment");
  settle();
  ASSERT_EQ(gate->face(), GateFace::beforeYouStartReports);
  EXPECT_TRUE(shows("Last updated " + std::string(Pellora::LegalDocuments::version) + "."));
  grab("before you start with reports");
  auto* reportsSwitch = find<QovVovividir::SwitchToggle>("terms.reports");
  ASSERT_NE(reportsSwitch, nullptr);
  reportsSwitch->setFocus();
  QTest::keyClick(reportsSwitch, Qt::Key_Space);
  // The switch starts on, so one press of Space turns it off and the accept below stores
  // "declined".
  EXPECT_FALSE(reportsSwitch->isChecked());
  QWidget* accept = find("terms.accept");
  ASSERT_NE(accept, nullptr);
  accept->setFocus();
  QTest::keyClick(accept, Qt::Key_Return);
  settle();
  EXPECT_EQ(gate->face(), GateFace::workspace);
  EXPECT_EQ(gate->shown()->objectName(), "workspace");
  // Reads the choice anew from the defaults, which shows that it was saved and not just held by
  // the card.
  EXPECT_EQ(Telemetry::ReportsConsent(defaults).choice(),
            Telemetry::ReportsConsent::Choice::declined);
  EXPECT_FALSE(telemetry.isCollecting());
  EXPECT_TRUE(termsStore.read("u1").has_value());
  grab("workspace");
}

TEST_F(Gate, TheStepsOfASignInAreReported) {
  start();
  signInThroughTheBrowser();
  settle();
  click("signin.continue");
  EXPECT_EQ(steps(), (Strings{"sign_in:started", "sign_in:completed", "terms:shown"}));
  click("terms.accept");
  // The list is the earlier one plus a single entry, so accepting repeats no step.
  EXPECT_EQ(steps(), (Strings{"sign_in:started", "sign_in:completed", "terms:shown",
                              "terms:accepted"}));
}

TEST_F(Gate, ASavedIdentityOpensWithoutGreetingOrNetwork) {
  // All three answers are needed to go straight to the workspace. Without the reports choice the
  // gate stops at reportsOnly, and without the accepted terms at beforeYouStart, as the next two
  // tests show.
  saveIdentity();
  acceptHere();
  chooseReports("accepted");
  // The service does not answer usefully: the saved identity is enough.
  server.answer(std::string(churchesPath), json(503, "{}"));
  start();
  EXPECT_EQ(gate->face(), GateFace::workspace);
  EXPECT_EQ(workspacesBuilt, 1);
  EXPECT_EQ(termsLookups, 0);
  // Opening from a saved identity does not count as a sign-in, so no step is reported.
  EXPECT_TRUE(steps().empty());
}

TEST_F(Gate, TheTermsCardShowsOnlyWhatIsStillToBeAnswered) {
  saveIdentity();
  acceptHere();
  start();
  ASSERT_EQ(gate->face(), GateFace::reportsOnly);
  EXPECT_EQ(text("terms.title"), QovVovividir::GateWords::reportsTitle);
  EXPECT_EQ(find("terms.openTerms"), nullptr);
  EXPECT_FALSE(shows("Last updated " + std::string(Pellora::LegalDocuments::version) + "."));
  grab("reports only");
  click("terms.accept");
  EXPECT_EQ(gate->face(), GateFace::workspace);
  // The switch was not touched, so its starting position is what gets stored: accepted.
  EXPECT_EQ(Telemetry::ReportsConsent(defaults).choice(),
            Telemetry::ReportsConsent::Choice::accepted);
  EXPECT_TRUE(steps().empty());
}

TEST_F(Gate, TermsAloneAreAcceptedWithoutAReportsSwitchAndTheDocumentsOpenOutside) {
  saveIdentity();
  // A refusal is an answer too. The question must not come back, and accepting the terms must
  // leave it at "declined".
  chooseReports("declined");
  start();
  ASSERT_EQ(gate->face(), GateFace::beforeYouStart);
  EXPECT_EQ(find("terms.reports"), nullptr);
  grab("before you start");
  click("terms.openTerms");
  click("terms.openPrivacy");
  EXPECT_EQ(opened, (Strings{server.url("/web/terms"), server.url("/web/privacy")}));
  EXPECT_EQ(gate->face(), GateFace::beforeYouStart);
  click("terms.accept");
  EXPECT_EQ(gate->face(), GateFace::workspace);
  EXPECT_EQ(Telemetry::ReportsConsent(defaults).choice(),
            Telemetry::ReportsConsent::Choice::declined);
}

TEST_F(Gate, ALongProblemWrapsAndOnlyFailuresThatAreNotSignInsAreCounted) {
  start();
  const std::string longMessage =
      "The sign-in service answered with something this app could not read, several times in a "
      "row, so it stopped trying; check the network of this computer and try again later.";
  session->show(BrevaneWeb::Problem(BrevaneWeb::Problem::Kind::refused, longMessage));
  settle();
  auto* message = find<QLabel>("signin.problem.message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text().toStdString(), longMessage);
  // Qt's default format guesses and may render markup. Plain text shows a message from a service
  // letter for letter.
  EXPECT_EQ(message->textFormat(), Qt::PlainText);
  // Being taller than two lines of its font proves that the text wrapped; the next check keeps it
  // within 400 - 64 = 336 pixels across.
  EXPECT_GT(message->height(), 2 * message->fontMetrics().height());
  EXPECT_LE(message->width(), 400 - 64);
  grab("long problem");
  session->show(BrevaneWeb::Problem(BrevaneWeb::Problem::Kind::signIn, "Sign in again."));
  settle();
  // Two problems were shown but one step is reported: the refusal counts, the request to sign in
  // again does not.
  EXPECT_EQ(steps(), Strings{"sign_in:failed"});
}

TEST_F(Gate, ARejectionWaitsForTheServiceToGoOffAir) {
  saveIdentity();
  acceptHere();
  chooseReports("accepted");
  start();
  ASSERT_EQ(gate->face(), GateFace::workspace);
  gate->setOnAir(true);
  // The refusal has to be in place before accessToken() is called below, so that the token request
  // meets it.
  server.answer(std::string(tokenPath), refusal(400, "refresh_token_not_found"));
  (void)account->accessToken(true, {});
  settle();
  // The session knows of the rejection at once; it is the gate that holds back until the service
  // is over.
  ASSERT_TRUE(session->isRejected().get());
  EXPECT_EQ(gate->face(), GateFace::workspace);
  gate->setOnAir(false);
  settle();
  EXPECT_EQ(gate->face(), GateFace::signedOut);
  EXPECT_TRUE(shows("Your sign-in has ended. Sign in again."));
  EXPECT_EQ(steps(), Strings{"sign_in:ended"});
}

TEST_F(Gate, OnlyTheCallbackOfThePendingSignInIsTaken) {
  start();
  click("signin.signIn");
  const std::string good = callback("code-ann");
  const std::string forged = std::string(Pellora::BrowserSignIn::redirect) +
                             "?state=forged&code=code-ann";
  // In turn: another host, the right address with 1,048,576 letters added, control characters in
  // the state, and a state that belongs to no pending sign-in.
  const Strings ignored = {
      "https://example.org/auth-callback?code=code-ann",
      good + std::string(1024 * 1024, 'a'),
      std::string(Pellora::BrowserSignIn::redirect) + "?state=\x01\x02&code=code-ann",
      forged,
  };
  for (const std::string& address : ignored) {
    gate->receiveCallback(address);
    settle();
    EXPECT_EQ(gate->face(), GateFace::waiting) << address.substr(0, 60);
  }
  // An ignored address must not cancel the browser either, or a stray callback could end the
  // sign-in the person is still busy with.
  EXPECT_EQ(browser->cancels, 0);
  gate->receiveCallback(good);
  settle();
  EXPECT_EQ(gate->face(), GateFace::greeting);
  EXPECT_EQ(browser->cancels, 1);
  // The same address again, as the browser's own road brings it: nothing pending any more.
  browser->finish(good);
  gate->receiveCallback(good);
  settle();
  EXPECT_EQ(browser->cancels, 1);
  // The good address arrived three times, but the code is exchanged once.
  EXPECT_EQ(requests(desktopTokenPath), 1);
}

TEST_F(Gate, OpenAgainKeepsTheSignUpModeAndCancelReturnsToTheSignedOutFace) {
  start();
  click("signin.create");
  click("signin.openAgain");
  ASSERT_EQ(browser->pages.size(), 2U);
  for (const auto& page : browser->pages) EXPECT_TRUE(page.ends_with("&start=signup")) << page;
  // The second opening gets an address of its own instead of repeating the first.
  EXPECT_NE(browser->pages[0], browser->pages[1]);
  // Closing the browser changes nothing: the card keeps waiting.
  browser->finish(std::nullopt);
  settle();
  EXPECT_EQ(gate->face(), GateFace::waiting);
  click("signin.cancel");
  EXPECT_EQ(gate->face(), GateFace::signedOut);
  EXPECT_EQ(find("signin.problem"), nullptr);
  // Both openings are reported as sign-up starts; closing the browser and cancelling add nothing.
  EXPECT_EQ(steps(), (Strings{"sign_in:sign_up_started", "sign_in:sign_up_started"}));
}

TEST_F(Gate, ABrowserThatCannotBeOpenedSaysSoAndSignInTriesAgain) {
  start();
  click("signin.signIn");
  ASSERT_EQ(gate->face(), GateFace::waiting);
  browser->failToOpen();
  settle();
  EXPECT_EQ(gate->face(), GateFace::signedOut);
  auto* message = find<QLabel>("signin.problem.message");
  ASSERT_NE(message, nullptr);
  EXPECT_EQ(message->text(), "The browser could not be opened.");
  grab("browser-not-opened");
  click("signin.signIn");
  EXPECT_EQ(browser->pages.size(), 2U);
  EXPECT_EQ(gate->face(), GateFace::waiting);
  // A new attempt clears the message of the failed one.
  EXPECT_EQ(find("signin.problem"), nullptr);
}

TEST_F(Gate, AnotherChurchRebuildsTheWorkspaceWithoutANewTermsCheck) {
  saveIdentity();
  acceptHere();
  chooseReports("accepted");
  start();
  ASSERT_EQ(workspacesBuilt, 1);
  session->choose("c2");
  settle();
  EXPECT_EQ(gate->face(), GateFace::workspace);
  EXPECT_EQ(workspacesBuilt, 2);
  // The fixture's workspace is a label reading user/church, which shows that the rebuilt one was
  // made for c2.
  EXPECT_EQ(qobject_cast<QLabel*>(gate->shown())->text().toStdString(), "u1/c2");
  EXPECT_EQ(termsLookups, 0);
}

TEST_F(Gate, TheChurchListIsRefreshedAtShowEveryTenMinutesOfBootTimeAndAtActivation) {
  saveIdentity();
  start();
  // The refresh at show, and the one of the window's activation on the offscreen platform.
  const int atShow = requests(churchesPath);
  EXPECT_GE(atShow, 1);
  // 540 seconds is nine minutes, one short of the next refresh.
  boot += 540;
  main.advance(540);
  settle();
  EXPECT_EQ(requests(churchesPath), atShow);
  // The computer slept: the boot clock went on while the main queue's clock stood.
  boot += 600;
  // Boot time is now 540 + 600 = 1140 seconds past the start and the main queue's clock 540 + 60 =
  // 600. The long sleep brings one refresh, not several.
  main.advance(60);
  settle();
  EXPECT_EQ(requests(churchesPath), atShow + 1);
  gate->applicationBecameActive();
  gate->applicationBecameActive();
  settle();
  // Both activations ask, even one right after the other: one timed refresh and two more make
  // three.
  EXPECT_EQ(requests(churchesPath), atShow + 3);
}

TEST(SignedInCard, TheChurchLineNamesTheChosenChurchOrYourChurch) {
  // In the second case the chosen ID "gone" matches no church in the list, so the line falls back
  // to "Your church" and does not borrow Grace's name.
  const struct {
    Pellora::Identity identity;
    std::string line;
  } cases[] = {
      {{"u1", "ann@example.org", {{"c1", "Grace"}, {"c2", "Hope"}}, "c2"}, "Hope \u00B7 ann@example.org"},
      {{"u1", "ann@example.org", {{"c1", "Grace"}}, "gone"}, "Your church \u00B7 ann@example.org"},
  };
  for (const auto& each : cases) {
    EXPECT_EQ(QovVovividir::SignedInCard::churchLine(each.identity), each.line);
  }
}

}  // namespace
