#include "QovVovividir/Slides/MakeLanes.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

#include "Platform/Dispatch/ThreadName.h"

namespace QovVovividir {

// Shared with the threads of the conversions, which may outlive the lanes.
struct MakeLanes::Gate {
  explicit Gate(int free) : free(free) {}

  void enter() {
    std::unique_lock held(lock);
    opened.wait(held, [this] { return free > 0; });
    --free;
  }
  void leave() {
    {
      const std::lock_guard held(lock);
      ++free;
    }
    opened.notify_one();
  }

  std::mutex lock;
  std::condition_variable opened;
  int free;
};

MakeLanes::MakeLanes(int conversionsAtOnce)
    : conversions_(std::make_shared<Gate>(std::max(conversionsAtOnce, 1))) {}

void MakeLanes::start(MakeKind kind, std::function<void()> make) const {
  if (kind == MakeKind::download) {
    std::thread([make = std::move(make)] {
      Platform::nameCurrentThread("Tessary slides download");
      make();
    }).detach();
    return;
  }
  std::thread([gate = conversions_, make = std::move(make)] {
    Platform::nameCurrentThread("Tessary slides");
    gate->enter();
    // The make catches its own failures; the turn is given back whatever it did.
    struct Leave {
      Gate& gate;
      ~Leave() { gate.leave(); }
    } const leave{*gate};
    make();
  }).detach();
}

}  // namespace QovVovividir
