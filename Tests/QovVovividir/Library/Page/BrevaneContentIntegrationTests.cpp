#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include <memory>
#include <optional>
#include <variant>

#include "QovVovividir/Account/RigHostFixture.h"
#include "QovVovividir/Account/SignedInView.h"
#include "QovVovividir/Library/Page/BrevaneContent.h"
#include "QovVovividir/Library/Page/SignInAgain.h"
#include "QovVovividir/Live/Window/LiveView.h"
#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"
#include "Telemetry/Client/Telemetry.h"

namespace {

using QovVovividir::BrevaneContent;
using QovVovividir::SignInAction;
using QovVovividir::SignedInView;
using QovVovividir::WorkspaceModels;

// A church's studio and its models opened by the app's own holder, signed in over the local
// hosted service.
struct BrevaneContentTest : ViewTests::RigHostFixture, ::testing::Test {
  Telemetry::Telemetry telemetry;

  std::unique_ptr<SignedInView> show() {
    auto view = std::make_unique<SignedInView>(*host, identity("c1"), telemetry);
    view->resize(1200, 760);
    view->show();
    settle();
    return view;
  }
};

// A sign-in to renew wins over the church's models; the models alone offer their library.
TEST_F(BrevaneContentTest, ASignInToRenewWinsOverTheModels) {
  const auto view = show();
  const WorkspaceModels* models = host->models();
  ASSERT_NE(models, nullptr);
  const SignInAction signIn([] {});
  enum class Offered { nothing, library, signInAgain };
  const struct {
    const char* name;
    SignInAction action;
    const WorkspaceModels* models;
    Offered offered;
  } cases[] = {
      {"neither", SignInAction(), nullptr, Offered::nothing},
      {"models", SignInAction(), models, Offered::library},
      {"a sign-in", signIn, nullptr, Offered::signInAgain},
      {"both", signIn, models, Offered::signInAgain},
  };
  for (const auto& each : cases) {
    SCOPED_TRACE(each.name);
    const std::optional<BrevaneContent> content =
        QovVovividir::brevaneContent(each.action, each.models);
    ASSERT_EQ(content.has_value(), each.offered != Offered::nothing);
    if (!content) continue;
    const auto* in = std::get_if<BrevaneContent::SignedIn>(&content->offer);
    const auto* out = std::get_if<BrevaneContent::SignedOut>(&content->offer);
    if (each.offered == Offered::library) {
      ASSERT_NE(in, nullptr);
      EXPECT_EQ(in->board, models->library);
      EXPECT_EQ(in->webURL, models->webURL);
    } else {
      ASSERT_NE(out, nullptr);
      EXPECT_EQ(out->signIn, signIn);
    }
  }
}

// The screens inside the live window see the church's library until the account must sign in
// again; from then on they see the sign-in, and the "Sign in again" buttons show and start it.
TEST_F(BrevaneContentTest, TheLiveWindowsScreensFollowTheSignIn) {
  const auto view = show();
  ASSERT_NE(view->live(), nullptr);
  const QovVovividir::LiveContext& context = view->live()->context();
  const auto* signedIn = std::get_if<BrevaneContent::SignedIn>(&context.brevaneContent->value().offer);
  ASSERT_NE(signedIn, nullptr);
  EXPECT_EQ(signedIn->board, host->models()->library);
  EXPECT_FALSE(context.signInAgain.get());

  QovVovividir::SignInAgain again(main, context.signInAgain);
  settle();
  EXPECT_TRUE(again.isHidden());

  account->signInNeeded();
  settle();
  ASSERT_TRUE(context.brevaneContent.get().has_value());
  const auto* signedOut =
      std::get_if<BrevaneContent::SignedOut>(&context.brevaneContent->value().offer);
  ASSERT_NE(signedOut, nullptr);
  EXPECT_TRUE(signedOut->signIn);
  EXPECT_EQ(signedOut->signIn, context.signInAgain.get());
  EXPECT_FALSE(again.isHidden());
  EXPECT_NE(again.findChild<QAbstractButton*>("signin.again"), nullptr);
}

}  // namespace
