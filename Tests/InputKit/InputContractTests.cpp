#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/Perform.h"
#include "RecordingSink.h"

namespace {

using InputKit::HealthSaid;
using InputKit::InputConfig;
using InputKit::InputRole;
using InputKitTests::RecordingSink;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::SourceID;

const InputKey key{SourceID("A1"), 2};

// An input that implements only what every input must.
class PlainInput final : public InputKit::Input {
 public:
  explicit PlainInput(InputKey key) : key_(std::move(key)) {}
  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }

 private:
  InputKey key_;
};

// A maker that overrides only the role-free `make`.
class PlainMaker final : public InputKit::InputMaker {
 public:
  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& made, const InputConfig&) override {
    ++made_;
    if (!last_) last_ = std::make_shared<PlainInput>(made);
    return last_;
  }
  int made() const { return made_; }

 private:
  int made_ = 0;
  std::shared_ptr<InputKit::Input> last_;
};

TEST(Input, WithoutItsOwnOnAirAndSeenIgnoresBoth) {
  PlainInput input(key);
  InputKit::Input& asInput = input;
  asInput.onAir(true, 1.5);
  asInput.seen(false);
  EXPECT_EQ(asInput.key(), key);
}

TEST(InputMaker, TheRoleTakingMakeDefaultsToTheRoleFreeOne) {
  PlainMaker maker;
  InputKit::InputMaker& asMaker = maker;
  const InputConfig config = InputKit::NDIConfig{"HALL-PC (Cam 1)"};
  const auto asCamera = asMaker.make(key, config, InputRole::camera);
  const auto asSwitcher = asMaker.make(key, config, InputRole::switcher);
  EXPECT_EQ(asCamera, asSwitcher);
  EXPECT_EQ(maker.made(), 2);
  asMaker.hearPageHere(SourceID("B2"));
}

TEST(HealthSaid, PassesEachChangeOnceAndStartingTwiceOnce) {
  RecordingSink sink;
  HealthSaid said;
  said.tell(InputHealth::starting(), &sink, key);
  said.tell(InputHealth::starting(), &sink, key);
  said.tell(InputHealth::receiving(), &sink, key);
  said.tell(InputHealth::noSignal("Cam is unplugged."), &sink, key);
  said.tell(InputHealth::noSignal("Cam is unplugged."), &sink, key);
  said.tell(InputHealth::noSignal("Cam stopped."), &sink, key);
  said.tell(InputHealth::receiving(), &sink, key);
  const std::vector<RecordingSink::Told> expected{
      {InputHealth::starting(), key},
      {InputHealth::receiving(), key},
      {InputHealth::noSignal("Cam is unplugged."), key},
      {InputHealth::noSignal("Cam stopped."), key},
      {InputHealth::receiving(), key},
  };
  EXPECT_EQ(sink.told(), expected);
  EXPECT_EQ(said.last, InputHealth::receiving());
}

TEST(HealthSaid, WithoutASinkPassesNothingAndRemembersNothing) {
  RecordingSink sink;
  HealthSaid said;
  said.tell(InputHealth::starting(), &sink, key);
  said.tell(InputHealth::receiving(), nullptr, key);
  EXPECT_EQ(said.last, InputHealth::starting());
  // The health that had no sink is still news for the next sink.
  said.tell(InputHealth::receiving(), &sink, key);
  EXPECT_EQ(sink.told().size(), 2u);
}

TEST(HealthSaid, NoteAnswersWhetherTheHealthIsNews) {
  HealthSaid said;
  EXPECT_TRUE(said.note(InputHealth::starting()));
  EXPECT_FALSE(said.note(InputHealth::starting()));
  EXPECT_TRUE(said.note(InputHealth::failed("x")));
  said.last.reset();
  EXPECT_TRUE(said.note(InputHealth::failed("x")));
}

TEST(Perform, RunsTheWorkThenDoneOnTheQueueWithoutBlockingTheCaller) {
  Platform::SerialQueue queue("Tessary perform test");
  std::vector<std::string> steps;  // touched on the queue only, read after it is drained
  std::promise<void> gate;
  std::shared_future<void> opened = gate.get_future().share();
  // The queue waits on the gate, so perform must return while its work cannot have run.
  queue.async([opened] { opened.wait(); });
  std::promise<std::thread::id> doneOn;
  InputKit::perform(
      queue, [&steps] { steps.push_back("work"); },
      [&steps, &doneOn] {
        steps.push_back("done");
        doneOn.set_value(std::this_thread::get_id());
      });
  gate.set_value();
  const std::thread::id thread = doneOn.get_future().get();
  std::thread::id queueThread;
  queue.sync([&queueThread] { queueThread = std::this_thread::get_id(); });
  EXPECT_EQ(thread, queueThread);
  EXPECT_EQ(steps, (std::vector<std::string>{"work", "done"}));
}

TEST(Perform, MayBeCalledFromTheQueueItself) {
  Platform::SerialQueue queue("Tessary perform test");
  std::promise<int> finished;
  queue.async([&queue, &finished] {
    auto order = std::make_shared<std::vector<int>>();
    InputKit::perform(
        queue, [order] { order->push_back(2); },
        [order, &finished] { finished.set_value(static_cast<int>(order->size())); });
    order->push_back(1);  // runs before the queued work: perform did not run it in place
  });
  EXPECT_EQ(finished.get_future().get(), 2);
}

TEST(InputLabel, IsInputKindIdAndRevision) {
  EXPECT_EQ(InputKit::inputLabel("file", InputKey(SourceID("6F0C-11"), 12)),
            "input.file.6F0C-11.12");
  EXPECT_EQ(InputKit::inputLabel("synthetic", InputKey(SourceID("x"), 0)), "input.synthetic.x.0");
}

}  // namespace
