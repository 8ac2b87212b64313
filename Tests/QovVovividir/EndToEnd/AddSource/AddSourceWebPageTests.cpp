// A web page typed into the wizard, shown in Debian's Chromium, added to "Welcome" and shown.
#include <QLineEdit>

#include "AddSourceEndToEndFixture.h"
#include "Support/Web/PageServer.h"

namespace {

using AddSourceEndToEnd::AddSourceEndToEndTest;
using QovVovividir::AddKind;
using Kind = Studio::SavedInput::Kind;

// The same 40, 120, 220 as the rgb() in the served page below; change one and the other must
// follow, or the picture check stops matching.
const QColor pageColour(40, 120, 220);

TEST_F(AddSourceEndToEndTest, ATypedPageIsShownAddedToWelcomeAndDrawnByTheBrowser) {
  // Lives to the end of the test, so the address still answers when the studio is reopened and the
  // page has to load again.
  TestSupport::PageServer server;
  server.add("/", {"<!doctype html><html><body style=\"margin:0;background:rgb(40,120,220)\">"
                   "</body></html>"});
  const std::string address = server.url("/");

  ASSERT_NO_FATAL_FAILURE(startAdding(AddKind::webPage));
  auto* field = shown<QLineEdit>("addsource.address");
  ASSERT_NE(field, nullptr);
  field->setFocus();
  QTest::keyClicks(field, QString::fromStdString(address));
  ASSERT_NO_FATAL_FAILURE(click("addsource.show"));
  // One pixel area is enough to judge by: the body has no margin and no content, so its background
  // fills the middle.
  const auto looksLikeThePage = [](const QImage& picture) { return middleIs(picture, pageColour); };
  grabChoosePage(AddKind::webPage, looksLikeThePage);
  const std::optional<Studio::SavedInput> input =
      addedAndShown(AddKind::webPage, Kind::webPage, looksLikeThePage);
  ASSERT_TRUE(input.has_value());
  EXPECT_EQ(input->url, Platform::Url(address));
  expectKeptOverReopening(*input, true);
}

}  // namespace
