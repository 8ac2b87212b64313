/*
 * Lets the operator change the canvas size, running a machine check before a larger size that has
 * no stored pass. A choice goes through choose, then either straight to accept or through the
 * check and checked, which stores the verdict before deciding. The lock is asked both before a
 * check and after it, because the answer may change meanwhile. Checking state, advice and failed
 * sizes are observables, so their order of change is visible to observers.
 */
#include "Studio/Session/PictureSizeSetting.h"

#include <algorithm>
#include <cmath>

#include "SetupStore/UserDefaultsPreferences.h"
#include "Studio/Session/StandardHeadroomCheck.h"

namespace Studio {

namespace {

using OutputKit::OutputSize;

std::string choiceName(OutputSize size) {
  if (size == OutputSize::p1080) return "1080p (recommended)";
  return std::string(size.name());
}

// The chosen size a stored canvas stands for: 1080p unless it is exactly an offered canvas.
OutputSize sizeOfCanvas(const StreamBase::CanvasSize& canvas) {
  return OutputSize::fromCanvas(canvas).value_or(OutputSize::p1080);
}

// The sizes whose stored check failed; heights that are no size are passed over.
std::set<OutputSize> failedSizes(const SetupStore::MacSettings::Headroom& checks) {
  // Only stored failures are collected: {1440: false, 2160: true} gives just the 1440 size, and a
  // size never checked is not marked.
  std::set<OutputSize> failed;
  for (const auto& [height, passed] : checks) {
    if (passed) continue;
    if (const std::optional<OutputSize> size = OutputSize::fromRawValue(height)) {
      failed.insert(*size);
    }
  }
  return failed;
}

}  // namespace

std::string PictureSizeSetting::camerasSentence(std::string_view sizeName) {
  return "Your cameras send 1080p. " + std::string(sizeName) +
         " makes the file bigger, not sharper.";
}

PictureSizeSetting::PictureSizeSetting(Platform::MainQueue& main, SetupStore::MacSettings settings,
                                       Lock lock, Check check, TallestCamera tallestCamera,
                                       Apply apply)
    : main_(main),
      settings_(settings),
      lockNow_(std::move(lock)),
      check_(std::move(check)),
      tallestCamera_(std::move(tallestCamera)),
      apply_(std::move(apply)),
      size_(sizeOfCanvas(settings_.canvasSize())),
      notOnThisMac_(failedSizes(settings_.headroom())) {}

std::unique_ptr<PictureSizeSetting> PictureSizeSetting::ofThisMac(Platform::MainQueue& main,
                                                                  SetupStore::Defaults& defaults,
                                                                  Lock lock,
                                                                  TallestCamera tallestCamera,
                                                                  Apply apply) {
  auto preferences = std::make_shared<SetupStore::UserDefaultsPreferences>(defaults);
  auto setting = std::make_unique<PictureSizeSetting>(
      main, SetupStore::MacSettings(*preferences), std::move(lock), standardHeadroomCheck(),
      std::move(tallestCamera), std::move(apply));
  // The settings were built on these preferences, so the object must own them. The member is
  // declared before settings_ and is therefore destroyed after it.
  setting->ownPreferences_ = std::move(preferences);
  return setting;
}

std::vector<PictureSizeSetting::Choice> PictureSizeSetting::choices() const {
  std::vector<Choice> rows;
  for (const OutputSize size : OutputSize::canvases) {
    rows.push_back({size.rawValue(), choiceName(size), size == size_.get(),
                    checking_.get() == size, notOnThisMac_->contains(size)});
  }
  return rows;
}

std::optional<int> PictureSizeSetting::secondsLeft() const {
  if (!checkEnds_) return std::nullopt;
  // Rounds up, so 3.2 seconds left shows 4; anything at or below 1, including a negative
  // remainder, shows 1.
  const double left = std::ceil(checkEnds_->seconds(main_.now()));
  // Past the expected end the check still runs; it is about to finish.
  return left < 2 ? 1 : static_cast<int>(left);
}

void PictureSizeSetting::choose(int height, std::function<void()> done) {
  // Holds done by reference, so it may be used only before done is moved into the check's callback
  // below.
  const auto finish = [&done] {
    if (done) done();
  };
  const std::optional<OutputSize> size = OutputSize::fromRawValue(height);
  // Choosing the current size again leaves the advice line as it was, and a running check blocks
  // every new choice, so two checks never overlap.
  if (!size || !std::ranges::count(OutputSize::canvases, *size) || *size == size_.get() ||
      checking_.get()) {
    return finish();
  }
  if (std::optional<std::string> lock = lockNow_()) {
    said_.set(std::move(lock));
    return finish();
  }
  if (*size == OutputSize::p1080) {
    accept(*size, std::nullopt);
    return finish();
  }
  const SetupStore::MacSettings::Headroom checks = settings_.headroom();
  // A stored failure falls through to a new check, just as a missing entry does.
  if (const auto stored = checks.find(size->rawValue()); stored != checks.end() && stored->second) {
    accept(*size, cameraAdvice(*size));
    return finish();
  }

  checking_.set(*size);
  checkEnds_ = main_.now().advanced(checkSeconds);
  // The callback may run on another thread, so it only carries the weak handle along and leaves
  // locking it to the main queue.
  check_(*size, [&main = main_, weak = Weak(self_), size = *size,
                 done = std::move(done)](StreamEngine::Headroom::Reading reading) mutable {
    // Queued even when the reading arrives at once, so checked never runs inside choose. The
    // handle guards a plain pointer without keeping the object alive; that suffices because the
    // object is also let go of on the main queue. When it is gone, done is not called either.
    main.async([weak, size, reading, done = std::move(done)] {
      const Self self = weak.lock();
      if (!self) return;
      (*self)->checked(size, reading);
      if (done) done();
    });
  });
}

void PictureSizeSetting::checked(OutputSize size, const StreamEngine::Headroom::Reading& reading) {
  const StreamEngine::Headroom::Verdict verdict = StreamEngine::Headroom::verdict(reading, size);
  checking_.set(std::nullopt);
  checkEnds_.reset();
  // Stored before the lock is asked again, so a pass is kept even if the size cannot change now,
  // and the next choice of it needs no check.
  settings_.changeHeadroom([&](SetupStore::MacSettings::Headroom& checks) {
    checks[size.rawValue()] = verdict.isOffered();
  });
  std::set<OutputSize> failed = notOnThisMac_.get();
  if (!verdict.isOffered()) {
    failed.insert(size);
    notOnThisMac_.set(std::move(failed));
    said_.set(verdict.sentence());
    return;
  }
  // A size that failed earlier and passes now loses its mark.
  failed.erase(size);
  notOnThisMac_.set(std::move(failed));
  if (std::optional<std::string> lock = lockNow_()) {
    said_.set(std::move(lock));
    return;
  }
  std::string advice = verdict.sentence();
  if (const std::optional<std::string> cameras = cameraAdvice(size)) advice += " " + *cameras;
  accept(size, std::move(advice));
}

std::optional<std::string> PictureSizeSetting::cameraAdvice(OutputSize size) const {
  // With 2160 chosen, a tallest camera of 1080 gives the advice, while 2160 or an unknown height
  // gives none.
  if (size <= OutputSize::p1080) return std::nullopt;
  const std::optional<int> tallest = tallestCamera_();
  if (!tallest || *tallest > 1080) return std::nullopt;
  return camerasSentence(size.name());
}

void PictureSizeSetting::accept(OutputSize size, std::optional<std::string> advice) {
  settings_.setCanvasSize(size.size());
  size_.set(size);
  said_.set(std::move(advice));
  // Called last, so the callback finds the stored canvas, the size and the advice already updated.
  apply_(size.size());
}

}  // namespace Studio
