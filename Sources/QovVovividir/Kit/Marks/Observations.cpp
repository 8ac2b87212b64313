/*
 * Runs a read again whenever something it read has changed. Each run reads inside a scope, closes
 * that into an observation and then acts; a change leads back to `run`, which puts a new
 * observation in place of the old.
 */
#include "QovVovividir/Kit/Marks/Observations.h"

#include "Platform/Observe/ReadScope.h"

namespace QovVovividir {

struct Observations::Followed : std::enable_shared_from_this<Followed> {
  Platform::MainQueue& main;
  std::function<void()> read;
  std::function<void()> act;
  Platform::Observation watch;

  Followed(Platform::MainQueue& queue, std::function<void()> reading, std::function<void()> acting)
      : main(queue), read(std::move(reading)), act(std::move(acting)) {}

  void run() {
    // The callback holds a weak pointer: a strong one would let the watch keep its own owner
    // alive. After `endAll` the lock fails and nothing runs.
    Platform::ReadScope scope(main, [weak = weak_from_this()] {
      if (auto followed = weak.lock()) followed->run();
    });
    read();
    watch = scope.close();
    if (act) act();
  }
};

void Observations::follow(Platform::MainQueue& main, std::function<void()> read,
                          std::function<void()> act) {
  auto followed = std::make_shared<Followed>(main, std::move(read), std::move(act));
  followed_.push_back(followed);
  followed->run();
}

}  // namespace QovVovividir
