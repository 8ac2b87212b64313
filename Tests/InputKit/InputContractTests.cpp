/*
 * Checks the contract that inputs, their makers and the code driving them share, using small
 * classes that implement as little as the interfaces allow. These show which behaviour the base
 * classes supply, and that extra abilities are found by casting an input. The rest covers the
 * filter that passes on only changed health, the helper that runs work and then its completion on
 * a serial queue, and the label built from an input's key. The queue tests order their threads
 * with promises instead of sleeping.
 */
#include <gtest/gtest.h>

#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "InputKit/Contract/Blankable.h"
#include "InputKit/Contract/Browsable.h"
#include "InputKit/Contract/HealthSaid.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputLabel.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/Pageable.h"
#include "InputKit/Contract/Perform.h"
#include "InputKit/Contract/Playable.h"
#include "RecordingSink.h"

// Built here too, so that every header of the contract stays whole.
#include "InputKit/Contract/DeviceDriver.h"
#include "InputKit/Contract/DevicePresence.h"
#include "InputKit/Contract/PermissionCheck.h"

namespace {

using InputKit::HealthSaid;
using InputKit::InputConfig;
using InputKit::InputRole;
using InputKitTests::RecordingSink;
using StreamBase::InputHealth;
using StreamBase::InputKey;
using StreamBase::SourceID;

const InputKey played{SourceID("A1"), 2};

// An input that implements only what every input must.
class PlainInput final : public InputKit::Input {
 public:
  explicit PlainInput(InputKey own) : key_(std::move(own)) {}
  const InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return {}; }
  // Calls done before returning and drops the sink, so a caller must cope with a completion that
  // arrives inside its own call.
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }

 private:
  InputKey key_;
};

// A maker that overrides only the role-free `make`.
class PlainMaker final : public InputKit::InputMaker {
 public:
  using InputMaker::make;
  std::shared_ptr<InputKit::Input> make(const InputKey& asked, const InputConfig&) override {
    ++made_;
    // Made on the first call and handed out again afterwards, whatever key is asked for. Calls are
    // therefore told apart by the count, not by the input returned.
    if (!last_) last_ = std::make_shared<PlainInput>(asked);
    return last_;
  }
  int made() const { return made_; }

 private:
  int made_ = 0;
  std::shared_ptr<InputKit::Input> last_;
};

// A video file's input: it plays, and has no pages.
class PlayingInput final : public InputKit::Input, public InputKit::Playable {
 public:
  const InputKey& key() const override { return played; }
  StreamBase::InputTraits traits() const override { return {}; }
  void start(std::shared_ptr<StreamBase::InputSink>, InputKit::Done done) override { done(); }
  void stop(InputKit::Done done) override { done(); }
  void play() override { playing_ = true; }
  void pause() override { playing_ = false; }
  void seek(double) override {}
  bool isPlaying() const override { return playing_; }
  double position() const override { return 0; }
  double duration() const override { return 60; }

 private:
  bool playing_ = false;
};

// The cast goes sideways, from Input to an interface it does not derive from, so it works on the
// object's real class. It gives null when the class lacks the ability, and callers must check for
// that.
TEST(Input, CapabilitiesAreReachedByCastingTheInput) {
  const std::shared_ptr<InputKit::Input> file = std::make_shared<PlayingInput>();
  const std::shared_ptr<InputKit::Input> plain = std::make_shared<PlainInput>(played);
  const auto playable = std::dynamic_pointer_cast<InputKit::Playable>(file);
  ASSERT_NE(playable, nullptr);
  playable->play();
  EXPECT_TRUE(playable->isPlaying());
  EXPECT_EQ(std::dynamic_pointer_cast<InputKit::Pageable>(file), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<InputKit::Playable>(plain), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<InputKit::Blankable>(plain), nullptr);
  EXPECT_EQ(std::dynamic_pointer_cast<InputKit::Browsable>(plain), nullptr);
}

// Called through the base reference, so the defaults of Input run; an input that does not care
// about being on air or seen need not override either.
TEST(Input, WithoutItsOwnOnAirAndSeenIgnoresBoth) {
  PlainInput input(played);
  InputKit::Input& asInput = input;
  asInput.onAir(true, 1.5);
  asInput.seen(false);
  EXPECT_EQ(asInput.key(), played);
}

// Calls go through the base class with a role, and each must land in the override that takes none:
// two calls, a count of 2, and the same input both times.
TEST(InputMaker, TheRoleTakingMakeDefaultsToTheRoleFreeOne) {
  PlainMaker maker;
  InputKit::InputMaker& asMaker = maker;
  const InputConfig config = InputKit::NDIConfig{"HALL-PC (Cam 1)"};
  const auto asCamera = asMaker.make(played, config, InputRole::camera);
  const auto asSwitcher = asMaker.make(played, config, InputRole::switcher);
  EXPECT_EQ(asCamera, asSwitcher);
  EXPECT_EQ(maker.made(), 2);
  asMaker.hearPageHere(SourceID("B2"));
}

// Health is compared only with the one told just before, so the second `receiving` passes again
// after the signal was lost. The text counts too: "Cam stopped." is news after "Cam is
// unplugged.". Seven calls therefore leave five entries.
TEST(HealthSaid, PassesEachChangeOnceAndStartingTwiceOnce) {
  RecordingSink sink;
  HealthSaid said;
  said.tell(InputHealth::starting(), &sink, played);
  said.tell(InputHealth::starting(), &sink, played);
  said.tell(InputHealth::receiving(), &sink, played);
  said.tell(InputHealth::noSignal("Cam is unplugged."), &sink, played);
  said.tell(InputHealth::noSignal("Cam is unplugged."), &sink, played);
  said.tell(InputHealth::noSignal("Cam stopped."), &sink, played);
  said.tell(InputHealth::receiving(), &sink, played);
  const std::vector<RecordingSink::Told> expected{
      {InputHealth::starting(), played},
      {InputHealth::receiving(), played},
      {InputHealth::noSignal("Cam is unplugged."), played},
      {InputHealth::noSignal("Cam stopped."), played},
      {InputHealth::receiving(), played},
  };
  EXPECT_EQ(sink.told(), expected);
  EXPECT_EQ(said.last, InputHealth::receiving());
}

TEST(HealthSaid, WithoutASinkPassesNothingAndRemembersNothing) {
  RecordingSink sink;
  HealthSaid said;
  said.tell(InputHealth::starting(), &sink, played);
  said.tell(InputHealth::receiving(), nullptr, played);
  // Had the health been remembered without a sink, the next sink would never hear of it, since it
  // would no longer count as a change.
  EXPECT_EQ(said.last, InputHealth::starting());
  // The health that had no sink is still news for the next sink.
  said.tell(InputHealth::receiving(), &sink, played);
  EXPECT_EQ(sink.told().size(), 2u);
}

TEST(HealthSaid, NoteAnswersWhetherTheHealthIsNews) {
  HealthSaid said;
  EXPECT_TRUE(said.note(InputHealth::starting()));
  EXPECT_FALSE(said.note(InputHealth::starting()));
  EXPECT_TRUE(said.note(InputHealth::failed("x")));
  // Forgetting the last health makes the same one news again.
  said.last.reset();
  EXPECT_TRUE(said.note(InputHealth::failed("x")));
}

TEST(Perform, RunsTheWorkThenDoneOnTheQueueWithoutBlockingTheCaller) {
  Platform::SerialQueue queue("Tessary perform test");
  std::vector<std::string> steps;  // touched on the queue only, read after it is drained
  std::promise<void> gate;
  // A shared future can be copied into the queued lambda, which a plain future cannot.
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
  // Opened only after perform has returned. If perform waited for its work, the test would hang
  // above and never reach this line.
  gate.set_value();
  const std::thread::id thread = doneOn.get_future().get();
  std::thread::id queueThread;
  // Besides fetching the queue's thread, this waits for the blocks queued earlier, so `steps` can
  // then be read here without a lock.
  queue.sync([&queueThread] { queueThread = std::this_thread::get_id(); });
  EXPECT_EQ(thread, queueThread);
  EXPECT_EQ(steps, (std::vector<std::string>{"work", "done"}));
}

TEST(Perform, MayBeCalledFromTheQueueItself) {
  Platform::SerialQueue queue("Tessary perform test");
  std::promise<int> finished;
  queue.async([&queue, &finished] {
    // Shared, because the queued lambdas run after this block has returned and its locals are
    // gone.
    auto order = std::make_shared<std::vector<int>>();
    InputKit::perform(
        queue, [order] { order->push_back(2); },
        [order, &finished] { finished.set_value(static_cast<int>(order->size())); });
    order->push_back(1);  // runs before the queued work: perform did not run it in place
  });
  // Done sees both entries only if the work ran after the block. Run in place, the work would push
  // its 2 and done would count 1.
  EXPECT_EQ(finished.get_future().get(), 2);
}

// The kind, identifier and revision are joined with dots and the identifier is kept as it is, so
// "6F0C-11" at revision 12 ends in "6F0C-11.12".
TEST(InputLabel, IsInputKindIdAndRevision) {
  EXPECT_EQ(InputKit::inputLabel("file", InputKey(SourceID("6F0C-11"), 12)),
            "input.file.6F0C-11.12");
  EXPECT_EQ(InputKit::inputLabel("synthetic", InputKey(SourceID("x"), 0)), "input.synthetic.x.0");
}

}  // namespace
