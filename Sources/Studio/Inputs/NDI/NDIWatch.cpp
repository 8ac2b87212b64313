#include "Studio/Inputs/NDI/NDIWatch.h"

#include <utility>

namespace Studio {

struct NDIWatch::Loop {
  Platform::MainQueue& main;
  Platform::TaskQueue& searches;
  const std::function<Names()> search;
  const Wanted wanted;
  const std::function<void(Names)> look;
  bool cancelled = false;
  Platform::ScheduledWork sleeping;
  std::weak_ptr<Loop> self;
};

NDIWatch NDIWatch::start(Platform::MainQueue& main, Platform::TaskQueue& searches,
                         std::function<Names()> search, Wanted wanted,
                         std::function<void(Names)> look) {
  auto loop = std::make_shared<Loop>(
      Loop{main, searches, std::move(search), std::move(wanted), std::move(look), false, {}, {}});
  loop->self = loop;
  main.async([weak = loop->self] { pass(weak); });
  return NDIWatch(std::move(loop));
}

void NDIWatch::cancel() {
  loop_->cancelled = true;
  loop_->sleeping.cancel();
}

bool NDIWatch::isCancelled() const { return loop_->cancelled; }

// The queues hold the loop weakly, so that work left on them neither keeps it alive nor makes a
// cycle through its own sleep; it lives as long as a handle does.
void NDIWatch::pass(const std::weak_ptr<Loop>& weak) {
  const std::shared_ptr<Loop> loop = weak.lock();
  if (!loop || loop->cancelled) return;
  const std::optional<bool> looking = loop->wanted();
  if (!looking) return;
  if (!*looking) {
    sleep(*loop);
    return;
  }
  loop->searches.async([weak, search = loop->search, &main = loop->main] {
    Names names = search();
    main.async([weak, names = std::move(names)]() mutable {
      const std::shared_ptr<Loop> after = weak.lock();
      // Cancelled, or its owner gone, while the network was asked: nothing to look at.
      if (!after || after->cancelled || !after->wanted().has_value()) return;
      after->look(std::move(names));
      sleep(*after);
    });
  });
}

void NDIWatch::sleep(Loop& loop) {
  loop.sleeping = loop.main.after(pause, [weak = loop.self] { pass(weak); });
}

}  // namespace Studio
