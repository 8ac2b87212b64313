// A church's models over its real studio: the recordings the after board leaves out while the
// recorder writes them, the countdown designs read from the church's library and handed to the
// studio's drawer only while the studio is there, and two churches' models side by side.

#include "QovVovividir/Pieces/Workspace/WorkspaceModels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <vector>

#include "InputKit/Adapters/Graphics/GraphicsDrawer.h"
#include "QovVovividir/Live/Sheets/SheetFixture.h"
#include "QovVovividir/Pieces/Workspace/OfflineWorkspace.h"
#include "StreamBase/Graphic.h"
#include "Studio/After/RecordedService.h"

namespace {

namespace fs = std::filesystem;
using QovVovividir::WorkspaceModels;

class WorkspaceModelsTest : public SheetFixtures::SheetTest {
 protected:
  void SetUp() override {
    SheetFixtures::SheetTest::SetUp();
    openReady();
    studio = std::shared_ptr<Studio::Rig>(rig.get(), [](Studio::Rig*) {});
  }
  void TearDown() override {
    models.clear();
    SheetFixtures::SheetTest::TearDown();
  }

  WorkspaceModels& make(const std::string& churchID,
                        std::shared_ptr<Studio::SermonSender> sender = nullptr) {
    WorkspaceModels::Parts parts = SundayPartsFixtures::offlineParts(
        main, folders, folder / "Library", folder / ("Uploads " + churchID), churchID);
    parts.countdownFonts = fs::path(TESSARY_COUNTDOWN_TEST_FONTS);
    if (sender) parts.sender = std::move(sender);
    models.push_back(std::make_unique<WorkspaceModels>(main, studio, std::move(parts)));
    return *models.back();
  }

  // A catalogue of one ten-minute design, stored where the church's library keeps it.
  void storeCatalogue(const std::string& churchID, const std::string& designID) {
    fs::create_directories(folder / "Library" / churchID);
    std::ofstream(folder / "Library" / churchID / "countdowns.json", std::ios::binary)
        << R"({"version":"1","schema":1,"designs":[{"id":")" << designID
        << R"(","name":"Ten","category":"full","maxSeconds":600,"fields":[],)"
        << R"("background":"#204080","layers":[]}]})";
  }

  // Whether the studio's drawer draws a countdown in that design: its blue background fills
  // the picture's corner, which the plain plate of a design it does not know leaves clear.
  bool drawsInDesign(const std::string& designID) const {
    const StreamBase::Graphic countdown(
        StreamBase::GraphicContent::Countdown{Platform::Date{1000}, 600, designID, std::nullopt},
        {1920, 1080});
    const auto picture =
        rig->graphics()->draw(countdown, 300, 480, 270, StreamBase::CanvasSize::hd);
    if (!picture) return false;
    const std::uint8_t* corner = picture->plane(0).data;  // premultiplied B, G, R, A
    return corner[3] == 255 && corner[0] > 0x60 && corner[2] < 0x30;
  }

  std::shared_ptr<Studio::Rig> studio;
  std::vector<std::unique_ptr<WorkspaceModels>> models;
};

// Nothing records: no file is left out. While the service records: exactly the recorder's
// parts, and the board marks that service as recording now; its log is the one being written.
// Once the studio is gone: nothing.
TEST_F(WorkspaceModelsTest, TheFilesLeftOutAreExactlyThoseTheRecorderWrites) {
  const auto writing = WorkspaceModels::recordingNow(studio);
  const auto logging = WorkspaceModels::loggingNow(studio);
  EXPECT_TRUE(writing().empty());
  EXPECT_EQ(logging(), std::nullopt);

  WorkspaceModels& made = make("c1");
  ASSERT_EQ(rig->session().goLiveAtOnce("Evening", true, {}, false), std::nullopt);
  ASSERT_TRUE(eventually([&] {
    return rig->runner().recorder() && !rig->runner().recorder()->status().parts.empty();
  }));
  const auto parts = rig->runner().recorder()->status().parts;
  EXPECT_EQ(writing(), std::set<fs::path>(parts.begin(), parts.end()));
  ASSERT_TRUE(rig->runner().run() && rig->runner().run()->log);
  EXPECT_EQ(logging(), rig->runner().run()->log);
  for (const fs::path& part : parts) {
    EXPECT_EQ(part.parent_path().lexically_normal(), folders.recordings.lexically_normal());
  }

  bool scanned = false;
  made.after->refresh([&] { scanned = true; });
  ASSERT_TRUE(eventually([&] { return scanned; }));
  const auto services = made.after->services.get();
  ASSERT_EQ(services.size(), 1u);
  EXPECT_TRUE(services.front().isRecordingNow());

  endService();
  EXPECT_TRUE(writing().empty());
  EXPECT_EQ(logging(), std::nullopt);
  ASSERT_EQ(rig->session().goLiveAtOnce("Evening", true, {}, false), std::nullopt);
  ASSERT_TRUE(eventually([&] { return rig->runner().recorder() != nullptr; }));
  studio.reset();
  EXPECT_TRUE(writing().empty()) << "the studio is gone";
  EXPECT_EQ(logging(), std::nullopt) << "the studio is gone";
}

// The designs stored in the church's library reach the countdowns on air with each load; a
// load that ends after the studio went leaves its drawer as it was.
TEST_F(WorkspaceModelsTest, CountdownDesignsReachTheDrawerOnlyWhileTheStudioIsThere) {
  storeCatalogue("c1", "first");
  WorkspaceModels& made = make("c1");
  ASSERT_TRUE(eventually([&] { return drawsInDesign("first"); }));
  ASSERT_EQ(made.countdowns->choices.get().size(), 1u);
  EXPECT_EQ(made.countdowns->choices.get().front().id, "first");

  storeCatalogue("c1", "second");
  studio.reset();
  bool loaded = false;
  made.countdowns->load([&] { loaded = true; });
  ASSERT_TRUE(eventually([&] { return loaded; }));
  ASSERT_EQ(made.countdowns->choices.get().size(), 1u);
  EXPECT_EQ(made.countdowns->choices.get().front().id, "second");
  EXPECT_TRUE(drawsInDesign("first"));
  EXPECT_FALSE(drawsInDesign("second"));
}

// Two churches on one computer: each has its own boards and flow over the one library folder,
// each reading its own church's part of it; the sermon sender is the app's one.
TEST_F(WorkspaceModelsTest, TwoChurchesHaveTheirOwnModelsAndShareTheSender) {
  storeCatalogue("c1", "first-church");
  storeCatalogue("c2", "second-church");
  WorkspaceModels& first = make("c1");
  WorkspaceModels& second = make("c2", first.sender);
  ASSERT_TRUE(eventually([&] {
    return first.countdowns->choices.get().size() == 1 &&
           second.countdowns->choices.get().size() == 1;
  }));
  EXPECT_EQ(first.countdowns->choices.get().front().id, "first-church");
  EXPECT_EQ(second.countdowns->choices.get().front().id, "second-church");
  EXPECT_NE(first.after, second.after);
  EXPECT_NE(first.library, second.library);
  EXPECT_NE(first.clips, second.clips);
  EXPECT_EQ(first.sender, second.sender);
  EXPECT_EQ(first.clips->board(), first.after);
  EXPECT_EQ(second.clips->board(), second.after);
}

}  // namespace
