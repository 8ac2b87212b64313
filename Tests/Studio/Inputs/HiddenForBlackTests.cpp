#include <gtest/gtest.h>

#include <unordered_map>
#include <memory>
#include <vector>

#include "InputKit/Contract/Blankable.h"
#include "InputKit/Contract/InputMaker.h"
#include "../Support/InputActionsFixture.h"

namespace {

using namespace InputActionsFixtures;
using StreamBase::InputKey;

// An NDI receiver as the engine runs one, without the NDI runtime this machine lacks: it hides
// its black picture when the test says so and counts the times it was told to show it anyway.
class FakeNDIReceiver final : public InputKit::Input, public InputKit::Blankable {
 public:
  explicit FakeNDIReceiver(InputKey key) : key_(std::move(key)) {}
  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }
  bool isHiddenForBlack() const override { return hiding; }
  void showAnyway() override { ++shownAnyway; }

  bool hiding = false;
  int shownAnyway = 0;

 private:
  InputKey key_;
};

class FakeNDIReceiverMaker final : public InputKit::InputMaker {
 public:
  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& key, const InputConfig& config) override {
    // Any other input has nothing to hide.
    if (!config.as<InputKit::NDIConfig>()) return std::make_shared<EngineFixtures::ScriptedInput>(key, std::nullopt);
    auto receiver = std::make_shared<FakeNDIReceiver>(key);
    receivers[key] = receiver;
    return receiver;
  }
  std::unordered_map<InputKey, std::shared_ptr<FakeNDIReceiver>> receivers;
};

// The Worship scene on Live shows the NDI source beside camera A, on an engine whose inputs are
// made by the fake receiver maker.
class HiddenForBlackTest : public InputActionsTest {
 protected:
  void SetUp() override {
    InputActionsTest::SetUp();
    actions.reset();
    runner.reset();
    StreamEngine::StreamEngine::Settings settings;
    settings.render.realTime = false;
    engine = std::make_unique<StreamEngine::StreamEngine>(
        settings, Studio::SavedInputs::registry(churchList()), SoundKit::SoundSettings{StreamBase::Gain::unity, {}},
        std::make_shared<InputKit::GraphicsDrawer>(std::nullopt, std::nullopt, std::nullopt),
        std::make_shared<RenderKit::CpuBackend>(),
        [this](std::shared_ptr<SoundKit::SoundEngine> made) {
          soundEngine = std::move(made);
          return receivers;
        },
        StreamEngine::StreamEngine::Tickers{video, soundTicker},
        RenderKit::RenderClock{[this] {
          return RenderKit::RenderClock::Reading{
              main.now(), Platform::Date{800'000'000 + main.now().seconds()}};
        }},
        main, thermal);
    open(RunnerFixtures::typedShow());
    make(churchList(), inputs.get());
    perform(SceneOperation{SceneOperation::AddPictureCase{SourceID("hall"), SceneID("worship"),
                                                          LayerID("hall-layer"),
                                                          StreamBase::Fit::fit, true}});
    live("worship");
    main.runUntilIdle();
  }

  FakeNDIReceiver& receiver(std::int64_t revision) {
    const auto found = receivers->receivers.find({SourceID("hall"), revision});
    EXPECT_NE(found, receivers->receivers.end()) << revision;
    return *found->second;
  }

  std::shared_ptr<FakeNDIReceiverMaker> receivers = std::make_shared<FakeNDIReceiverMaker>();
};

TEST_F(HiddenForBlackTest, AskAndTellTheRunningReceiversOfTheInput) {
  EXPECT_FALSE(actions->isHiddenForBlack(SourceID("hall")));
  receiver(0).hiding = true;
  EXPECT_TRUE(actions->isHiddenForBlack(SourceID("hall")));
  actions->showAnyway(SourceID("hall"));
  EXPECT_EQ(receiver(0).shownAnyway, 1);

  // A camera has no receiver, and an input the registry does not hold has none.
  for (const char* other : {"camA", "nobody"}) {
    EXPECT_FALSE(actions->isHiddenForBlack(SourceID(other)));
    actions->showAnyway(SourceID(other));
  }
  EXPECT_EQ(receiver(0).shownAnyway, 1);
}

TEST_F(HiddenForBlackTest, EveryRevisionTheRegistryKeepsIsAsked) {
  // The source moves to another computer: revision 1 runs while revision 0 is still kept.
  ASSERT_EQ(runner->change(SourceID("hall"), InputKit::NDIConfig{"CHOIR-PC (Cam 2)"}), std::nullopt);
  main.runUntilIdle();
  ASSERT_EQ(engine->sources().entry(SourceID("hall"))->configs.size(), 2u);
  ASSERT_TRUE(engine->running().contains({SourceID("hall"), 0}));
  ASSERT_TRUE(engine->running().contains({SourceID("hall"), 1}));
  receiver(0).hiding = true;  // the older one only
  EXPECT_TRUE(actions->isHiddenForBlack(SourceID("hall")));
  actions->showAnyway(SourceID("hall"));
  EXPECT_EQ(receiver(0).shownAnyway, 1);
  EXPECT_EQ(receiver(1).shownAnyway, 1);
}

}  // namespace
