// The camera pictures of a check row, drawn by the studio's real monitors from the scripted
// cameras' frames: which part's layer each proof draws, the picture it keeps, and answers that
// come for a proof that is gone.
#include <QImage>

#include <algorithm>
#include <memory>

#include "CheckEverythingFixture.h"
#include "QovVovividir/ThisSunday/Checks/CameraProof.h"
#include "StreamEngine/EngineFixtures.h"

namespace {

using namespace CheckEverythingTests;
using QovVovividir::CameraProof;
using Subject = CameraProof::Subject;
using Action = Studio::SundayCheck::Action;

class CheckRowCameraProofTest : public CheckEverythingTest {
 protected:
  void TearDown() override {
    made.reset();
    CheckEverythingTest::TearDown();
  }

  // The front camera shows in parts 3 and 5, and in part 1 inside a group, which draws it
  // there (so its input runs) but is not one of the part's own layers; the side camera shows in
  // parts 1 and 4. Both cameras send pictures.
  void openParts() {
    openChurch({part(1, {"camB"},
                     {ShowBuilders::group("front-group",
                                          {ShowBuilders::picture("camA-grouped-in-p1", "camA")})}),
                part(2, {}), part(3, {"camA"}), part(4, {"camB"}), part(5, {"camA"})},
               {{"camA", InputHealth::receiving()}, {"camB", InputHealth::receiving()}});
  }

  CheckRow& makeRow(std::vector<SourceID> pictures) {
    made = std::make_unique<CheckRow>(
        *rig, *model, desktop,
        Studio::SundayCheck{.id = "cameras",
                            .state = HealthState::look,
                            .title = "Are the cameras pointing the right way?",
                            .sentence = "Only you can tell.",
                            .action = Action::looksRight(),
                            .actionTitle = "Looks right",
                            .meter = SourceID("mic"),
                            .pictures = std::move(pictures)});
    made->resize(760, made->sizeHint().height());
    made->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(made.get()));
    settleAll();
    return *made;
  }

  // Hands each camera's input a grey frame of that luma, as a camera sends pictures.
  void deliver(const std::map<std::string, std::uint8_t>& lumas) {
    for (const auto& [camera, luma] : lumas) {
      const auto entry = rig->engine().sources().entry(SourceID(camera));
      ASSERT_TRUE(entry) << camera;
      const std::shared_ptr<EngineFixtures::ScriptedInput> input = maker->newest(entry->key());
      ASSERT_TRUE(input && input->started) << camera;
      input->deliver(main.now().seconds(), luma);
    }
  }

  // Seconds of the studio's clock, frames sent all along, until the condition holds.
  bool picturedWhen(const std::map<std::string, std::uint8_t>& lumas,
                    const std::function<bool()>& condition) {
    return settledUntil([&] {
      deliver(lumas);
      tick();
      QTest::qWait(20);
      return condition();
    });
  }

  static int lightness(const QImage& image) {
    return image.isNull() ? -1
                          : image.pixelColor(image.width() / 2, image.height() / 2).lightness();
  }

  std::unique_ptr<CheckRow> made;
};

// Each proof draws the first part's own layer of its camera (a layer inside a group does not
// count); a camera that no part shows leaves its box plain. The pictures are each camera's own.
TEST_F(CheckRowCameraProofTest, EachProofDrawsTheFirstPartsOwnLayerOfItsCamera) {
  openParts();
  ASSERT_TRUE(eventually([&] {
    return maker->newest(rig->engine().sources().entry(SourceID("camA"))->key()) != nullptr;
  }));
  CheckRow& shown = makeRow({SourceID("camA"), SourceID("camB"), SourceID("camC")});
  ASSERT_EQ(shown.proofs().size(), 3U);
  struct Case {
    const char* camera;
    std::optional<Subject> subject;
  };
  const std::vector<Case> cases{
      {"camA", Subject{StreamBase::LayerID("camA-in-p3"), StreamBase::SceneID("p3")}},
      {"camB", Subject{StreamBase::LayerID("camB-in-p1"), StreamBase::SceneID("p1")}},
      {"camC", std::nullopt},
  };
  for (std::size_t index = 0; index < cases.size(); ++index) {
    SCOPED_TRACE(cases[index].camera);
    EXPECT_EQ(shown.proofs()[index]->camera(), SourceID(cases[index].camera));
    EXPECT_EQ(shown.proofs()[index]->subject(), cases[index].subject);
  }
  const CameraProof& front = *shown.proofs()[0];
  const CameraProof& side = *shown.proofs()[1];
  ASSERT_TRUE(picturedWhen({{"camA", 230}, {"camB", 30}},
                           [&] { return !front.image().isNull() && !side.image().isNull(); }));
  EXPECT_GT(lightness(front.image()), lightness(side.image()) + 100)
      << "the front camera's bright picture in its box, the side camera's dark one in its own";
  EXPECT_TRUE(shown.proofs()[2]->image().isNull());
  ViewTests::saveGrab(shown, "SundayChecks", "row-meter-and-proofs");
}

// When the part drawn is gone the studio answers nothing: the last picture stays. The part is
// chosen again only when the box comes on screen again, and then it is the next one.
TEST_F(CheckRowCameraProofTest, AnAnswerOfNothingKeepsTheLastPicture) {
  openParts();
  ASSERT_TRUE(eventually([&] {
    return maker->newest(rig->engine().sources().entry(SourceID("camA"))->key()) != nullptr;
  }));
  CheckRow& shown = makeRow({SourceID("camA")});
  const CameraProof& front = *shown.proofs()[0];
  ASSERT_TRUE(picturedWhen({{"camA", 230}}, [&] { return !front.image().isNull(); }));
  rig->sunday().remove(StreamBase::SceneID("p3"));
  ASSERT_TRUE(std::none_of(rig->scenes().begin(), rig->scenes().end(),
                           [](const SceneCore::Scene& each) { return each.id.rawValue == "p3"; }));
  // An answer asked before the part went may still come.
  QTest::qWait(200);
  settleAll();
  const qint64 first = front.image().cacheKey();
  ASSERT_FALSE(front.image().isNull());
  for (int second = 0; second < 3; ++second) {
    deliver({{"camA", 230}});
    tick();
    QTest::qWait(50);
    settleAll();
  }
  EXPECT_EQ(front.image().cacheKey(), first) << "nothing came, so the picture stayed";
  EXPECT_EQ(front.subject(),
            (Subject{StreamBase::LayerID("camA-in-p3"), StreamBase::SceneID("p3")}));

  made->hide();
  settleAll();
  made->show();
  settleAll();
  EXPECT_EQ(front.subject(),
            (Subject{StreamBase::LayerID("camA-in-p5"), StreamBase::SceneID("p5")}));
}

// A box asks as it comes on screen; the row goes before the answer comes, and the answer,
// coming later on the renderer's thread, is dropped.
TEST_F(CheckRowCameraProofTest, AnAnswerForAGoneBoxIsDropped) {
  openParts();
  ASSERT_TRUE(eventually([&] {
    return maker->newest(rig->engine().sources().entry(SourceID("camA"))->key()) != nullptr;
  }));
  deliver({{"camA", 230}});
  for (int round = 0; round < 5; ++round) {
    makeRow({SourceID("camA"), SourceID("camB")});
    made.reset();
  }
  QTest::qWait(300);
  settleAll();
  tick(2);
  SUCCEED() << "no answer reached a box that is gone";
}

}  // namespace
