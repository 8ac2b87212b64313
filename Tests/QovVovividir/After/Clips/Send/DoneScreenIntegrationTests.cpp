// The page after the sermon was sent, over a real clip flow: its promise with and without an
// e-mail, the sermon's page opened in the browser, and starting over with another recording.

#include "QovVovividir/After/Clips/Send/DoneScreen.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QTest>

#include "QovVovividir/After/Clips/Flow/ClipsPageFixture.h"
#include "QovVovividir/After/Clips/Welcome/OutputsArt.h"
#include "QovVovividir/Kit/Text/WrappedText.h"
#include "QovVovividir/Support/Grabs.h"
#include "QovVovividir/Support/OpenedAddresses.h"

namespace {

using ClipsPageFixtures::ClipsPageTest;
using QovVovividir::DoneScreen;
using Phase = Studio::SermonSender::Phase;

TEST(DoneScreenWords, ThePromiseNamesTheAddressOnlyWhenThereIsOne) {
  EXPECT_EQ(DoneScreen::promise(std::nullopt),
            QString::fromUtf8("They\u2019re ready in about 15 minutes. You can close Tessary."));
  EXPECT_EQ(DoneScreen::promise("ann@example.org"),
            QString::fromUtf8("They\u2019re ready in about 15 minutes. We\u2019ll email you at "
                              "ann@example.org when they are. You can close Tessary."));
}

class DonePage : public ClipsPageTest {
 protected:
  void SetUp() override {
    ClipsPageTest::SetUp();
    rig.sender->load();
    rig.sender->phase.set(Phase::sent("s-42"));
  }
  const DoneScreen* done() const { return dynamic_cast<const DoneScreen*>(page->screenPage()); }
  int shownArtPhone() const {
    const auto* art = visible<QovVovividir::OutputsArt>();
    return art == nullptr ? 0 : art->sizeHint().width();
  }
};

// With the clip service's promise of an e-mail the page names the address; it follows the
// clip service's answer while it is shown.
TEST_F(DonePage, ThePromiseFollowsTheClipServicesAnswer) {
  makePage();
  ASSERT_EQ(shownName(), "clips.screen.done");
  ASSERT_NE(done(), nullptr);
  EXPECT_EQ(done()->promiseText().text(), DoneScreen::promise(std::nullopt));
  ViewTests::saveGrab(*page, "ClipsPage", "done-without-email");
  rig.flow->precheck.set(ClipFlowTests::FlowRig::ready("Grace", true));
  settle();
  EXPECT_EQ(done()->promiseText().text(), DoneScreen::promise("ann@example.org"));
  ViewTests::saveGrab(*page, "ClipsPage", "done-with-email");
}

// "Open in Pellora" hands the sermon's page to the browser and leaves the page; "Make clips
// from another recording" starts over at choosing.
TEST_F(DonePage, OpensTheSermonsPageOrStartsOver) {
  ViewTests::OpenedAddresses opened({QStringLiteral("http"), QStringLiteral("https")});
  makePage();
  auto* open = visible<QAbstractButton>(QStringLiteral("clips.open"));
  ASSERT_NE(open, nullptr);
  QTest::mouseClick(open, Qt::LeftButton);
  settle();
  EXPECT_EQ(opened.addresses, std::vector<std::string>{rig.flow->sermonURL("s-42").absoluteString});
  EXPECT_EQ(shownName(), "clips.screen.done");

  auto* another = visible<QAbstractButton>(QStringLiteral("clips.another"));
  ASSERT_NE(another, nullptr);
  QTest::mouseClick(another, Qt::LeftButton);
  settle();
  EXPECT_EQ(shownName(), "clips.screen.choose");
}

// A wide page shows the larger pictures of what is made, a narrow one the smaller.
TEST_F(DonePage, TheWidthChoosesThePictures) {
  makePage({1440, 900});
  const int wide = shownArtPhone();
  page->resize(560, 900);
  settle();
  const int narrow = shownArtPhone();
  EXPECT_GT(wide, narrow);
  EXPECT_GT(narrow, 0);
}

}  // namespace
