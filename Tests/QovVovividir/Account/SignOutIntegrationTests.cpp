#include <gtest/gtest.h>

#include <QMessageBox>
#include <QPushButton>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Pellora/IdentityStore.h"
#include "Pellora/SessionModel.h"
#include "QovVovividir/Account/QuitFixture.h"
#include "QovVovividir/Account/SignOut.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::AlertAnswer;

// Signing out of a real session model that starts signed in as the sender's user, beside the
// fixture's studio and a sermon being sent.
class SignOutTest : public ViewTests::QuitTest {
 protected:
  void SetUp() override {
    identities.save(*who);
    sessions->save(
        {"access", "refresh", Platform::Date::now().advanced(3600), "u1", "ann@example.org"});
    session = std::make_unique<Pellora::SessionModel>(main, signInWorker, webAccount, identities);
    ASSERT_TRUE(session->identity().get().has_value());
  }
  void TearDown() override {
    session.reset();
    QuitTest::TearDown();
  }

  bool signedIn() const { return session->identity().get().has_value(); }

  Platform::ManualMainQueue signInWorker;
  Pellora::IdentityStore identities{folder / "data/Tessary/identity.json", std::nullopt};
  std::unique_ptr<Pellora::SessionModel> session;
};

// Off air there is nothing to ask: the sending stops and the session lets the user go. With no
// studio open at all, the same.
TEST_F(SignOutTest, OffAirSignsOutWithoutAsking) {
  launched();
  sending();
  EXPECT_TRUE(QovVovividir::signOut(rig.get(), alerts, *sender, *session));
  EXPECT_TRUE(alerts.asked.empty());
  EXPECT_FALSE(sender->isBusy());
  EXPECT_EQ(sender->recording.get(), std::nullopt);
  EXPECT_FALSE(signedIn());
  EXPECT_FALSE(shutDown()) << "the studio goes with the signed-in content, not here";

  identities.save(*who);
  sessions->save({"access", "refresh", Platform::Date::now().advanced(3600), "u1", ""});
  session = std::make_unique<Pellora::SessionModel>(main, signInWorker, webAccount, identities);
  ASSERT_TRUE(signedIn());
  EXPECT_TRUE(QovVovividir::signOut(nullptr, alerts, *sender, *session));
  EXPECT_TRUE(alerts.asked.empty());
  EXPECT_FALSE(signedIn());
}

// On air the person is asked; anything but "Sign out" leaves everything as it was.
TEST_F(SignOutTest, OnAirAsksFirst) {
  launched();
  recording();
  sending();
  for (const std::optional<std::string>& answer :
       {std::optional<std::string>("Cancel"), std::optional<std::string>()}) {
    SCOPED_TRACE(answer.value_or("closed"));
    alerts.answers = {AlertAnswer{answer, false}};
    EXPECT_FALSE(QovVovividir::signOut(rig.get(), alerts, *sender, *session));
    EXPECT_TRUE(signedIn());
    EXPECT_TRUE(sender->isBusy());
    EXPECT_TRUE(rig->session().isLive());
  }
  ASSERT_EQ(alerts.asked.size(), 2u);
  EXPECT_EQ(alerts.asked[0].message, "You are live. Sign out anyway?");
  EXPECT_EQ(alerts.asked[0].buttons, (std::vector<std::string>{"Sign out", "Cancel"}));
  EXPECT_FALSE(alerts.asked[0].checkBox.has_value());

  // The real box, "Sign out" clicked.
  QovVovividir::MessageBoxAlerts boxes;
  ViewTests::whenModal([](QMessageBox& box) {
    EXPECT_EQ(box.text().toStdString(), "You are live. Sign out anyway?");
    ViewTests::saveGrab(box, "Shell", "sign-out-live");
    ASSERT_EQ(box.defaultButton()->text().toStdString(), "Sign out");
    QTest::mouseClick(box.defaultButton(), Qt::LeftButton);
  });
  EXPECT_TRUE(QovVovividir::signOut(rig.get(), boxes, *sender, *session));
  EXPECT_FALSE(signedIn());
  EXPECT_FALSE(sender->isBusy());
}

}  // namespace
