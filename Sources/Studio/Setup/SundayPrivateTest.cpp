// The private test: a short service recorded into the recordings folder and streamed nowhere,
// ended on a timer of the main queue (the runner keeps the computer awake while it runs).
#include <cmath>

#include "Studio/Setup/SundayActions.h"

namespace Studio {

void SundayActions::testPrivately(double seconds) {
  if (session_.isLive()) {
    say_(alreadyOnAir);
    return;
  }
  if (std::optional<std::string> refusal = session_.goLive("Private test", true, {}, false, true)) {
    say_(std::move(refusal));
    return;
  }
  const std::optional<StreamEngine::ServiceRun>& run = runner_.run();
  privateRun_.set(run ? std::optional<std::string>(run->id) : std::nullopt);
  if (!run) return;
  // A length that is no number of seconds ends the test at once.
  const double wait = std::isfinite(seconds) && seconds > 0 ? seconds : 0;
  privateTimer_ = main_.after(wait, [weak = Weak(self_), id = run->id] {
    if (const Self self = weak.lock()) (*self)->endPrivateTest(id);
  });
}

void SundayActions::endPrivateTest(const std::string& run) {
  // The operator ended it, or another run followed: nothing more to do or say.
  const std::optional<StreamEngine::ServiceRun>& open = runner_.run();
  if (!open || open->id != run) return;
  session_.end();
  privateRun_.set(std::nullopt);
  say_(privateTestRecorded);
}

}  // namespace Studio
