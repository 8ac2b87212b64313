#include "InputKit/Adapters/Page/PageSound.h"

#include <utility>
#include <variant>

#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

std::string described(const ProcessTapRefusal& refusal) {
  if (std::holds_alternative<ProcessTapUnavailable>(refusal)) {
    return "the sound server cannot take one program's sound";
  }
  return "the sound server answered error " +
         std::to_string(std::get<ProcessTapFailure>(refusal).status);
}

void sayNotTaken(const std::string& why) {
  static const Platform::Logger log = SupportKit::SupportLog::logger("InputKit");
  log.error("A web page's sound could not be taken: " + why);
}

}  // namespace

PageSound::PageSound(std::shared_ptr<SoundKit::SoundEngine> engine,
                     std::shared_ptr<ProcessSoundSystem> system, Platform::MainQueue& main,
                     double settle)
    : engine_(std::move(engine)), system_(std::move(system)), main_(main), settle_(settle) {}

PageSound::~PageSound() {
  unmuting_.cancel();
  if (taken_) release(taken_->key);
  if (leaving_) leaving_->stop.cancel();
  stopLeaving();
}

std::optional<StreamBase::InputKey> PageSound::taken() const {
  if (!taken_) return std::nullopt;
  return taken_->key;
}

void PageSound::update(const StreamBase::InputKey& key, bool onAir, bool seen, bool playing,
                       std::optional<pid_t> process, Mute mute) {
  const bool heard = onAir || (heardHere_ && *heardHere_ == key.id);
  if (taken_ && taken_->key == key) {
    taken_->onAir = heard;
    if (!heard && !seen) release(key);
    return;
  }
  if ((!heard && !seen) || !playing) return;
  if (taken_) {
    // A merely seen page never takes the sound from another, and a page heard at its last
    // update keeps it.
    if (!heard || taken_->onAir) return;
    release(taken_->key);
  }
  if (leaving_ && leaving_->taken.key == key) {
    leaving_->stop.cancel();
    Taken back = std::move(leaving_->taken);
    leaving_.reset();
    back.mute = std::move(mute);
    back.onAir = heard;
    taken_ = std::move(back);
    hear(key);
    return;
  }
  if (!process) return;
  std::unique_ptr<ProcessTapping> tap = take(key, *process);
  if (!tap) return;
  stopLeaving();
  taken_ = Taken{key, std::move(tap), std::move(mute), heard};
  hear(key);
}

std::unique_ptr<ProcessTapping> PageSound::take(const StreamBase::InputKey& key, pid_t process) {
  const std::vector<std::uint32_t> processes = system_->webKitSound(process);
  if (processes.empty()) return nullptr;
  auto made = system_->tap(processes, true, "sound", key, engine_);
  if (!made) {
    sayNotTaken(described(made.error()));
    return nullptr;
  }
  std::unique_ptr<ProcessTapping> tap = std::move(*made);
  if (const auto started = tap->start(); !started) {
    tap->stop();
    sayNotTaken(described(started.error()));
    return nullptr;
  }
  return tap;
}

void PageSound::hear(const StreamBase::InputKey& key) {
  unmuting_.cancel();
  if (settle_ > 0) {
    // Cancelled before this arbiter goes, so it never outlives it.
    unmuting_ = main_.after(settle_, [this, key] {
      if (taken_ && taken_->key == key) taken_->mute(false);
    });
    return;
  }
  if (taken_ && taken_->key == key) taken_->mute(false);
}

void PageSound::release(const StreamBase::InputKey& key) {
  if (!taken_ || taken_->key != key) return;
  unmuting_.cancel();
  unmuting_ = Platform::ScheduledWork();
  taken_->mute(true);
  Taken released = std::move(*taken_);
  taken_.reset();
  stopLeaving();
  leaving_ = Leaving{std::move(released), {}};
  if (settle_ > 0) {
    // Cancelled before this arbiter goes, so it never outlives it.
    leaving_->stop = main_.after(settle_, [this] { stopLeaving(); });
  } else {
    stopLeaving();
  }
}

void PageSound::stopLeaving() {
  if (!leaving_) return;
  leaving_->stop.cancel();
  Taken left = std::move(leaving_->taken);
  leaving_.reset();
  left.tap->stop();
  if (!taken_ || taken_->key != left.key) engine_->remove(left.key);
}

}  // namespace InputKit
