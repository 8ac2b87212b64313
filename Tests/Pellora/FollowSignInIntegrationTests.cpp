// tools/follow-sign-in.sh, which takes the browser's part on a desktop without one: each step
// that fails stops it with a sentence, and the app is not started. Its success is the browser
// road of the local services' tests.
#include <gtest/gtest.h>

#include "FollowSignIn.h"
#include "LocalServicesRun.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/PageServer.h"

namespace Pellora {
namespace {

TEST(FollowSignIn, StopsWithASentenceAtTheStepThatFails) {
  TestSupport::TemporaryFolder folder;
  LocalServicesRun services(folder / "services");
  ASSERT_TRUE(services.ready());
  const std::string web = services.settings.at("QOV_WEB_URL");
  const std::string closed =
      "http://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) + "/";
  const std::string page = web + "connect/tessary?challenge=c&state=s";
  const struct {
    std::string page;
    bool namingTheProgram;
    std::string sentence;
  } cases[] = {
      {page, false, "TESSARY_PROGRAM names no program"},
      {closed + "web/connect/tessary?challenge=c&state=s", true,
       "could not fetch the sign-in page"},
      {web + "connect/tessary", true, "could not fetch the sign-in page"},
      {web + "terms", true, "has no sign-in link"},
  };
  for (const auto& each : cases) {
    const auto followed = followSignIn(each.page, folder.path(), each.namingTheProgram);
    EXPECT_NE(followed.status, 0) << each.page;
    // Its own sentence comes last, after curl's where curl failed.
    const std::string errors = followed.errors;
    const std::string last = errors.substr(errors.rfind('\n', errors.size() - 2) + 1);
    EXPECT_TRUE(last.starts_with("follow-sign-in: ")) << errors;
    EXPECT_NE(last.find(each.sentence), std::string::npos) << each.page << ": " << errors;
    EXPECT_EQ(followed.callback, "") << each.page;
  }
  EXPECT_EQ(services.stop(), 0);
}

}  // namespace
}  // namespace Pellora
