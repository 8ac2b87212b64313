/*
 * Drives the choose step's list of found NDI sources through a fake runtime, so each test decides
 * which names are on the network. The fixture points the tools at the same runtime folder that the
 * fake loads, then opens the church. A test adds its names to the fake before it opens the step,
 * compares the listed rows, and presses them as a user would. The fake is reset before and after
 * each test.
 */
#include <gtest/gtest.h>

#include <QScrollArea>
#include <QScrollBar>

#include <string>
#include <vector>

#include "AddChooseStepFoundFixture.h"
#include "InputKit/Adapters/NDI/NDIRuntime.h"
#include "NDIBridge/FakeRuntime/FakeNdiRuntime.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using namespace AddChooseStepFoundFixtures;

// The NDI network is the stand-in runtime's.
class AddChooseStepNDITest : public AddChooseStepFoundTest {
 protected:
  void SetUp() override {
    AddChooseStepFoundTest::SetUp();
    fake.reset();
    tools().ndi = InputKit::NDIRuntime(folder);
    openChurch();
  }
  void TearDown() override {
    AddChooseStepFoundTest::TearDown();
    fake.reset();
  }

  const std::string folder = NDIBridgeTesting::FakeNdiRuntime::folder("complete");
  // Built from folder, so folder has to stay declared above it: members are initialised in
  // declaration order.
  const NDIBridgeTesting::FakeNdiRuntime fake{InputKit::NDIRuntime::load(folder)};
};

TEST_F(AddChooseStepNDITest, TheSourcesOnTheNetworkAreListedAndOneIsChosen) {
  fake.addNamed("STAGE (Slides)");
  fake.addNamed("HALL-PC (Cam 1)");
  openLooked(AddKind::ndi);
  EXPECT_EQ(foundNames(), (std::vector<std::string>{"STAGE (Slides)", "HALL-PC (Cam 1)"}));
  EXPECT_EQ(step()->found().front().detail, "NDI\u00AE on your network");
  press("STAGE (Slides)");
  ASSERT_EQ(wizard().chosen().size(), 1u);
  EXPECT_EQ(wizard().chosen().front().name, "STAGE (Slides)");
  ViewTests::saveGrab(host(), "AddSourceChoose", "ndi-rows");
}

TEST_F(AddChooseStepNDITest, SixtyFourNamesOf255BytesAreEachListedOnARow) {
  std::vector<std::string> names;
  for (int each = 0; each < InputKit::NDIRuntime::mostSources; ++each) {
    std::string name = "SOURCE " + std::to_string(each) + " (";
    // Fills up to 254 bytes and closes with the bracket: "SOURCE 0 (" has 10, so 244 x's and ")"
    // make 255.
    name += std::string(254 - name.size(), 'x') + ")";
    names.push_back(name);
    fake.addNamed(name);
  }
  ASSERT_EQ(names.front().size(), 255u);
  openLooked(AddKind::ndi);
  ASSERT_EQ(foundNames(), names);
  for (const std::string& name : {names.front(), names.back()}) {
    QWidget* shownRow = row(name);
    ASSERT_NE(shownRow, nullptr);
    EXPECT_LE(shownRow->width(), 340) << "a long name never widens the list";
  }
  press(names.front());
  EXPECT_TRUE(picked(names.front()));

  // The last one, far down the list: the list stays where it was scrolled to.
  auto* list = part<QScrollArea>();
  ASSERT_NE(list, nullptr);
  QScrollBar* scroll = list->verticalScrollBar();
  scroll->setValue(scroll->maximum());
  // Proves the rows overflow the list; with nothing to scroll, the later comparison of positions
  // would hold whatever a press did.
  ASSERT_GT(scroll->value(), 0);
  const int scrolled = scroll->value();
  press(names.back());
  EXPECT_TRUE(picked(names.back()));
  EXPECT_FALSE(picked(names.front()));
  const QRect inView(row(names.back())->mapTo(list->viewport(), QPoint()),
                     row(names.back())->size());
  EXPECT_TRUE(list->viewport()->rect().contains(inView));
  EXPECT_EQ(scroll->value(), scrolled) << "the list stays where it was scrolled to";
  ViewTests::saveGrab(host(), "AddSourceChoose", "ndi-long-names");
}

}  // namespace
