#include "InputKit/Runtime/InputRuntime.h"

#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Base/Precondition.h"
#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

// A `Done` that goes on with `then` on the main queue. What `then` holds goes with it, so an
// input it keeps alive is let go of on the main queue, never on the input's own queue.
Done onMain(Platform::MainQueue& main, std::function<void()> then) {
  return [&main, then = std::move(then)]() mutable { main.async(std::move(then)); };
}

}  // namespace

InputRuntime::InputRuntime(std::shared_ptr<StreamBase::InputSink> sink,
                           std::shared_ptr<InputMaker> maker, Platform::MainQueue& main,
                           ArrivalWatch::Clock now)
    : maker_(std::move(maker)),
      watch_(std::make_shared<ArrivalWatch>(std::move(sink), std::move(now))),
      main_(main),
      log_(SupportKit::SupportLog::logger("InputKit")) {
  TESSARY_PRECONDITION(maker_ != nullptr, "the input runtime makes its inputs through a maker");
}

void InputRuntime::hearPageHere(const std::optional<StreamBase::SourceID>& source) {
  maker_->hearPageHere(source);
}

void InputRuntime::need(const Keys& keys, const SourceRegistry& configs) {
  std::vector<StreamBase::InputKey> gone;
  for (const auto& [key, input] : running_) {
    if (!keys.contains(key)) gone.push_back(key);
  }
  for (const StreamBase::InputKey& key : gone) {
    const auto found = running_.find(key);
    std::shared_ptr<Input> input = std::move(found->second);
    running_.erase(found);
    after(key, stopping(key, std::move(input)));
  }

  for (const StreamBase::InputKey& key : keys) {
    if (running_.contains(key)) continue;
    const std::optional<SourceRegistry::Entry> entry = configs.entry(key.id);
    const InputConfig* config = nullptr;
    if (entry) {
      if (const auto found = entry->configs.find(key.revision); found != entry->configs.end()) {
        config = &found->second;
      }
    }
    if (config == nullptr) {
      log_.error("Input " + key.id.rawValue + " revision " + std::to_string(key.revision) +
                 " has no configuration: not started");
      continue;
    }
    std::shared_ptr<Input> input = maker_->make(key, *config, entry->role);
    running_[key] = input;
    after(key, starting(std::move(input)));
  }
}

void InputRuntime::reconnect(const StreamBase::InputKey& key) {
  const auto found = running_.find(key);
  if (found == running_.end()) return;
  after(key, [&main = main_, input = found->second, watch = watch_](Done done) {
    input->stop(
        onMain(main, [input, watch, done = std::move(done)] { input->start(watch, done); }));
  });
}

void InputRuntime::replace(const StreamBase::InputKey& key, const SourceRegistry& configs) {
  const auto found = running_.find(key);
  if (found == running_.end()) return;
  const std::optional<InputConfig> config = configs.config(key);
  if (!config) return;
  const std::optional<SourceRegistry::Entry> entry = configs.entry(key.id);
  std::shared_ptr<Input> fresh =
      maker_->make(key, *config, entry ? entry->role : InputRole::camera);
  std::shared_ptr<Input> old = std::exchange(found->second, fresh);
  after(key, [&main = main_, key, old = std::move(old), fresh = std::move(fresh),
              watch = watch_](Done done) {
    old->stop(onMain(main, [key, old, fresh, watch, done = std::move(done)] {
      watch->drop(key);
      fresh->start(watch, done);
    }));
  });
}

std::optional<StreamBase::InputHealth> InputRuntime::health(const StreamBase::InputKey& key) const {
  if (!running_.contains(key)) return std::nullopt;
  return watch_->lastHealth(key);
}

ArrivalLag InputRuntime::lag(const StreamBase::InputKey& key) const { return watch_->lag(key); }

void InputRuntime::stopAll(Done done) {
  need({}, SourceRegistry());
  // One count for each chain still at work, and one for this call, so that chains that finish
  // at once cannot end the wait before every chain was asked.
  struct Wait {
    std::size_t left = 1;
    Done done;
  };
  auto wait = std::make_shared<Wait>();
  // The chains outlive the runtime: the last of them may answer after it is gone.
  auto arrived = [alive = std::weak_ptr<InputRuntime*>(self_), wait] {
    if (--wait->left > 0) return;
    if (const auto self = alive.lock()) (*self)->work_.clear();
    wait->done();
  };
  wait->done = std::move(done);
  wait->left += work_.size();
  // A copy: a chain that is idle answers at once, and the last answer empties `work_`.
  const auto chains = work_;
  for (const auto& [key, chain] : chains) chain->whenQueuedHaveRun(arrived);
  arrived();
}

void InputRuntime::after(const StreamBase::InputKey& key, KeyChain::Piece piece) {
  std::shared_ptr<KeyChain>& chain = work_[key];
  if (!chain) chain = KeyChain::make(main_);
  chain->after(std::move(piece));
}

KeyChain::Piece InputRuntime::starting(std::shared_ptr<Input> input) const {
  return [input = std::move(input), watch = watch_](Done done) { input->start(watch, done); };
}

KeyChain::Piece InputRuntime::stopping(const StreamBase::InputKey& key,
                                       std::shared_ptr<Input> input) const {
  return [&main = main_, key, input = std::move(input), watch = watch_,
          stopping = stopping_](Done done) {
    {
      const std::lock_guard guard(stopping->lock);
      ++stopping->underway;
    }
    Done stopped = onMain(main, [key, input, watch, done = std::move(done)] {
      watch->drop(key);
      done();
    });
    // The stop is handed to the main queue before it stops counting as underway: once
    // `waitForStops` has seen none underway, no input's queue touches the main queue again, and
    // whoever waited may end it.
    input->stop([stopping, stopped = std::move(stopped)] {
      stopped();
      {
        const std::lock_guard guard(stopping->lock);
        --stopping->underway;
      }
      stopping->changed.notify_all();
    });
  };
}

bool InputRuntime::waitForStops(double seconds) const {
  std::unique_lock guard(stopping_->lock);
  return stopping_->changed.wait_for(guard, std::chrono::duration<double>(seconds),
                                     [&] { return stopping_->underway == 0; });
}

}  // namespace InputKit
