// What the choose page says of each recorded service and of the choice, read from a real clip
// flow and board: a card's last line and tag, a part's title and the summary beside "Next".

#include "QovVovividir/After/Clips/Choose/ChooseWords.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "FlowRig.h"
#include "QovVovividir/After/Parts/AfterWords.h"
#include "QovVovividir/Kit/Look/Theme.h"

namespace {

namespace fs = std::filesystem;
namespace Words = QovVovividir::ChooseWords;
using ClipFlowTests::FlowRig;

// A board of three services: one being recorded in two parts, one of three parts of which the
// second has no known length, and one of one part that was sent.
struct ChooseWordsTest : ::testing::Test {
  ChooseWordsTest() {
    auto listed = rig.board->services.get();
    listed.push_back(recording);
    listed.push_back(threeParts);
    listed.push_back(sentOne);
    rig.board->services.set(listed);
    auto lengths = rig.board->lengths.get();
    lengths.erase(threeParts.parts[1].url);
    lengths[threeParts.parts[0].url] = 42 * 60 + 10;
    lengths[threeParts.parts[2].url] = 3723;
    lengths[sentOne.parts[0].url] = 1800;
    rig.board->lengths.set(lengths);
    rig.sender->load();
  }

  FlowRig rig;
  Studio::RecordedService recording = rig.service("Now", {"Now.mp4", "Now 2.mp4"}, true);
  Studio::RecordedService threeParts =
      rig.service("Long", {"Long.mp4", "Long 2.mp4", "Long 3.mp4"});
  Studio::RecordedService sentOne = rig.service("Sent", {"Sent.mp4"});
};

TEST_F(ChooseWordsTest, EachCardsLineAndTag) {
  // No total while a part's length is unknown; a sent service names its newest sending.
  EXPECT_EQ(Words::line(*rig.flow, recording), "You can choose it when the service ends.");
  EXPECT_EQ(Words::line(*rig.flow, threeParts), "");
  EXPECT_EQ(Words::line(*rig.flow, sentOne), "30:00");

  auto lengths = rig.board->lengths.get();
  lengths[threeParts.parts[1].url] = 7;
  rig.board->lengths.set(lengths);
  EXPECT_EQ(Words::line(*rig.flow, threeParts), "1:44:20");

  using QovVovividir::ChooseWords::Tag;
  namespace Theme = QovVovividir::Theme;
  EXPECT_EQ(Words::tag(recording, true)->title, "Recording now") << "recording wins over sent";
  EXPECT_EQ(Words::tag(recording, false)->fill, Theme::red()) << "and over its parts";
  EXPECT_EQ(Words::tag(threeParts, false)->title, "3 parts");
  EXPECT_EQ(Words::tag(threeParts, true)->title, "Sent to Pellora");
  EXPECT_EQ(Words::tag(sentOne, false), std::nullopt);
}

// Sent twice: the line names the newer sending.
TEST_F(ChooseWordsTest, ASentServiceSaysWhenItWasSent) {
  Studio::ClipsFlowPeer::fingerprint(*rig.flow, sentOne.parts[0].url, "fp-s");
  rig.mark(FlowRig::sermon("fp-s", 0, 300, 100));
  rig.mark(FlowRig::sermon("fp-s", 300, 600, 900000000));
  ASSERT_FALSE(rig.flow->sent(sentOne).empty());
  EXPECT_EQ(Words::line(*rig.flow, sentOne),
            QStringLiteral("Sent ") +
                QString::fromStdString(QovVovividir::AfterWords::day(Platform::Date{900000000})) +
                QStringLiteral(" \u00b7 opens its clips"));
}

TEST_F(ChooseWordsTest, PartsAndTheSummary) {
  EXPECT_EQ(Words::partTitle(*rig.flow, threeParts.parts[0]),
            QString::fromUtf8("Part 1 \u00b7 42:10"));
  EXPECT_EQ(Words::partTitle(*rig.flow, threeParts.parts[1]), "Part 2");
  EXPECT_EQ(Words::partTitle(*rig.flow, threeParts.parts[2]),
            QString::fromUtf8("Part 3 \u00b7 1:02:03"));

  EXPECT_EQ(Words::chosen(*rig.flow), "");
  rig.flow->selected.set(threeParts.parts[1].url);
  rig.flow->isMatching.set(true);
  EXPECT_EQ(Words::chosen(*rig.flow), QString::fromUtf8("Checking whether it was sent\u2026"));
  rig.flow->isMatching.set(false);
  const QString day = QString::fromStdString(QovVovividir::AfterWords::day(threeParts.started));
  EXPECT_EQ(Words::chosen(*rig.flow), "Long, " + day) << "the part's own length is not known";

  // Through a link the file is still the service's part, with its own length.
  const fs::path link = rig.folder / "linked.mp4";
  fs::create_symlink(threeParts.parts[2].url, link);
  rig.flow->selected.set(link);
  EXPECT_EQ(Words::chosen(*rig.flow), "Long, " + day + QString::fromUtf8(" \u00b7 1:02:03"));

  const fs::path elsewhere = rig.folder / "Camera" / "CLIP0001.MOV";
  rig.flow->selected.set(elsewhere);
  EXPECT_EQ(Words::chosen(*rig.flow), "CLIP0001.MOV");
}

}  // namespace
