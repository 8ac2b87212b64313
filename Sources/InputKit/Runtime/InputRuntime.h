#pragma once

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "InputKit/Contract/ArrivalLag.h"
#include "InputKit/Contract/Done.h"
#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputMaker.h"
#include "InputKit/Contract/SourceRegistry.h"
#include "InputKit/Runtime/ArrivalWatch.h"
#include "InputKit/Runtime/KeyChain.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Log/Logger.h"
#include "StreamBase/InputHealth.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/InputSink.h"

namespace InputKit {

// Keeps the running inputs equal to the keys the engine needs. It never waits for an input:
// every start and stop goes onto a chain of work kept per key, whose pieces run one after the
// other in the order queued (a key's new start waits for its old stop), while different keys,
// two revisions of one source among them, go on independently. Every input is started into
// the runtime's arrival watch, which passes everything on to the engine's sink and knows each
// input's lateness and last health.
//
// Lives on the main queue: every call is made there, and the pieces run there. It must outlive
// the `Done` of its last `stopAll`.
class InputRuntime {
 public:
  using Keys = std::unordered_set<StreamBase::InputKey>;

  // The watch reads the host clock unless another clock is given.
  InputRuntime(std::shared_ptr<StreamBase::InputSink> sink, std::shared_ptr<InputMaker> maker,
               Platform::MainQueue& main, ArrivalWatch::Clock now = {});
  InputRuntime(const InputRuntime&) = delete;
  InputRuntime& operator=(const InputRuntime&) = delete;

  void hearPageHere(const std::optional<StreamBase::SourceID>& source);

  // Makes the missing inputs of `keys` from the configurations of exactly their revisions and
  // queues their starts; queues the stops of the running inputs not in `keys`. Running inputs
  // in `keys` are left alone. Returns at once.
  void need(const Keys& keys, const SourceRegistry& configs);
  // Stops and starts the same input of a running key again; its arrival record carries on.
  void reconnect(const StreamBase::InputKey& key);
  // Rebuilds the input of a running key from the key's configuration now; nothing when the key
  // is not running or has no configuration.
  void replace(const StreamBase::InputKey& key, const SourceRegistry& configs);

  // The running input of the key as T (`Input` or one of its capabilities); none when the key
  // is not running or its input is no T.
  template <typename T>
  std::shared_ptr<T> control(const StreamBase::InputKey& key) const {
    const auto found = running_.find(key);
    return found == running_.end() ? nullptr : std::dynamic_pointer_cast<T>(found->second);
  }

  // The health the running key's input last told; none when it is not running or told none.
  std::optional<StreamBase::InputHealth> health(const StreamBase::InputKey& key) const;
  // How late the key's pictures arrive, running or not.
  ArrivalLag lag(const StreamBase::InputKey& key) const;

  // Stops every running input; `done` runs on the main queue once every piece queued until now
  // has run. Pieces queued meanwhile are neither waited for nor remembered.
  void stopAll(Done done);

  // Waits at most `seconds` until every stop that has begun has been reported done by its
  // input, which an input does on its own thread; true when none is left. Stops still queued
  // behind other work of their key need the main queue to begin and are not waited for. For a
  // caller that must know devices are let go of before it returns (a studio that closes).
  bool waitForStops(double seconds) const;

 private:
  // The stops that have begun and not yet been reported done.
  struct Stopping {
    std::mutex lock;
    std::condition_variable changed;
    int underway = 0;
  };

  void after(const StreamBase::InputKey& key, KeyChain::Piece piece);
  KeyChain::Piece starting(std::shared_ptr<Input> input) const;
  KeyChain::Piece stopping(const StreamBase::InputKey& key, std::shared_ptr<Input> input) const;

  std::shared_ptr<InputMaker> maker_;
  std::shared_ptr<ArrivalWatch> watch_;
  Platform::MainQueue& main_;
  Platform::Logger log_;
  std::unordered_map<StreamBase::InputKey, std::shared_ptr<Input>> running_;
  std::unordered_map<StreamBase::InputKey, std::shared_ptr<KeyChain>> work_;
  std::shared_ptr<Stopping> stopping_ = std::make_shared<Stopping>();
  // Last: gone first, so no answer of a chain reaches a runtime being destroyed.
  const std::shared_ptr<InputRuntime*> self_ = std::make_shared<InputRuntime*>(this);
};

}  // namespace InputKit
