// The Sources page's NDI rows over the stand-in NDI runtime, as the studio's watch sees its
// network: a source that moved to one of several candidates, chosen from the row's menu, and a
// candidate another saved input has taken meanwhile.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/RowStage.h"
#include "QovVovividir/Layers/Media/NDIRigFixture.h"
#include "QovVovividir/Prepare/Sources/SourcesPageFixture.h"
#include "QovVovividir/Support/Grabs.h"

namespace {

using QovVovividir::EditableRow;
using Strings = std::vector<std::string>;

class SourcesPageNDITest : public SourcesPageFixtures::SourcesPageStage<ViewTests::NDIRigTest> {
 protected:
  // Nothing said reads as an empty string, so an expected "" means that no sentence was given.
  std::string saidText() const { return rig->said().value_or(""); }
  // Reads the saved input itself, not the row, so a test can tell a change that was stored from
  // one that is merely shown. An unknown id gives an empty string, which matches no device name
  // the tests expect.
  std::string deviceOf(const std::string& id) const {
    for (const Studio::SavedInput& each : rig->inputs().all()) {
      if (each.id == id) return each.deviceName;
    }
    return {};
  }
};

TEST_F(SourcesPageNDITest, AMovedSourceIsChosenFromTheRowAndReadsReconnected) {
  // The saved input "stage" uses STAGE-PC (Cam 2), which is absent here. Three other machines
  // offer a source of the same name, Cam 2, so the row must ask rather than pick one.
  lookAtNetwork({"A-PC (Cam 2)", "B-PC (Cam 2)", "C-PC (Cam 2)"});
  makePage();
  EditableRow* stage = row("stage");
  ASSERT_NE(stage, nullptr);
  EXPECT_EQ(stage->inputs().status, "Missing: choose its new source");
  EXPECT_TRUE(stage->inputs().warn);
  EXPECT_EQ(actions("stage"), (Strings{"Rename", "Use A-PC (Cam 2)", "Use B-PC (Cam 2)",
                                       "Use C-PC (Cam 2)", "Remove\u2026"}));
  // With no candidate to offer, "hall" warns as well but its status asks for no choice.
  EXPECT_EQ(row("hall")->inputs().status, "Missing");
  EXPECT_TRUE(row("hall")->inputs().warn);
  ViewTests::saveGrab(*page, "Sources", "ndi-choose");
  // The Menu key opens the same actions as the row's menu.
  QStringList opened;
  EXPECT_TRUE(RowTests::withMenu([&] { QTest::keyClick(stage, Qt::Key_Menu); },
                                 [&](QMenu& menu) {
                                   opened = RowTests::titles(menu);
                                   ViewTests::saveGrab(menu, "Sources", "ndi-menu");
                                 }));
  EXPECT_EQ(opened, (QStringList{"Rename", "Use A-PC (Cam 2)", "Use B-PC (Cam 2)",
                                 "Use C-PC (Cam 2)", "Remove…"}));

  choose("stage", "Use B-PC (Cam 2)");
  // The rows are looked up again after the choice, so these checks do not rest on the earlier
  // pointer still being valid.
  EXPECT_EQ(deviceOf("stage"), "B-PC (Cam 2)");
  EXPECT_EQ(row("stage")->inputs().name, "B-PC (Cam 2)") << "it bore its old source's name";
  EXPECT_EQ(row("stage")->inputs().status, "Reconnected");
  EXPECT_FALSE(row("stage")->inputs().warn);
  EXPECT_EQ(actions("stage"), (Strings{"Rename", "Remove\u2026"}));
  EXPECT_EQ(saidText(), "");
  ViewTests::saveGrab(*page, "Sources", "ndi-reconnected");

  // The watch drops the word after a few looks that find the source where it was chosen.
  for (int each = 0; each < Studio::InputActions::looksShownBack; ++each) {
    lookAtNetwork({"A-PC (Cam 2)", "B-PC (Cam 2)", "C-PC (Cam 2)"});
  }
  // The page has to catch up with the last look before its row is read; the status must then be
  // absent, not an empty text.
  settleAll();
  EXPECT_EQ(row("stage")->inputs().status, std::nullopt);
}

TEST_F(SourcesPageNDITest, ACandidateAnotherInputHasTakenIsRefusedWithItsSentence) {
  lookAtNetwork({"A-PC (Cam 2)", "B-PC (Cam 2)"});
  // No value means that the input was added. This is asserted because the refusal below depends on
  // Balcony holding B-PC (Cam 2).
  ASSERT_EQ(
      rig->inputs().add({"B-PC (Cam 2)", "", InputKit::NDIConfig{"B-PC (Cam 2)"}}, "Balcony", {}),
      std::nullopt);
  makePage();
  // The taken candidate is still offered in the menu; the refusal comes when it is chosen.
  ASSERT_EQ(actions("stage"),
            (Strings{"Rename", "Use A-PC (Cam 2)", "Use B-PC (Cam 2)", "Remove\u2026"}));

  choose("stage", "Use B-PC (Cam 2)");
  EXPECT_EQ(saidText(), "Balcony already uses B-PC (Cam 2).");
  // A refused choice leaves the device, the status and the name as they were, so the user can
  // still choose A-PC (Cam 2).
  EXPECT_EQ(deviceOf("stage"), "STAGE-PC (Cam 2)");
  EXPECT_EQ(row("stage")->inputs().status, "Missing: choose its new source");
  EXPECT_EQ(row("stage")->inputs().name, "STAGE-PC (Cam 2)");
}

TEST_F(SourcesPageNDITest, FiveHundredCandidatesMakeOneActionEach) {
  Names many;
  for (int each = 0; each < 500; ++each) many.push_back("PC-" + std::to_string(each) + " (Cam 2)");
  look(many);
  makePage();
  const Strings titles = actions("stage");
  // 500 candidates plus Rename and Remove make 502.
  ASSERT_EQ(titles.size(), 502u);
  EXPECT_EQ(titles.front(), "Rename");
  EXPECT_EQ(titles.back(), "Remove\u2026");
  // A separator would count as an action too, so an equal number shows that the menu holds nothing
  // besides the titles.
  EXPECT_EQ(row("stage")->menu().actions().size(), 502);
}

}  // namespace
