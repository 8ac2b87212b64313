/*
 * Decides which single page's sound is taken, and starts and stops the taps for it. Each update
 * moves a page through three slots: taking_ while its tap starts, taken_ while it holds the sound,
 * and leaving_ while a released tap waits out the settle time. Taps start and stop on the serial
 * queue calls_, and their outcomes return to the main queue, where the slots change.
 */
#include "InputKit/Adapters/Page/PageSound.h"

#include <utility>
#include <variant>

#include "SupportKit/SupportLog.h"

namespace InputKit {

namespace {

// A refusal that is not ProcessTapUnavailable is read as ProcessTapFailure, and std::get throws on
// anything else, so a new kind needs its own case here.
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

// A started tap on the browser's sound, or none (said in the log). Off the main queue.
std::unique_ptr<ProcessTapping> tapped(ProcessSoundSystem& system,
                                       const std::shared_ptr<SoundKit::SoundEngine>& engine,
                                       const StreamBase::InputKey& key, pid_t process) {
  const std::vector<std::uint32_t> processes = system.webKitSound(process);
  // No refusal, so nothing is logged; took clears taking_ and a later update may try again.
  if (processes.empty()) return nullptr;
  auto made = system.tap(processes, true, "sound", key, engine);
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

}  // namespace

PageSound::PageSound(std::shared_ptr<SoundKit::SoundEngine> engine,
                     std::shared_ptr<ProcessSoundSystem> system, Platform::MainQueue& main,
                     double settle)
    : engine_(std::move(engine)),
      system_(std::move(system)),
      main_(main),
      settle_(settle),
      calls_(std::make_unique<Platform::SerialQueue>("Tessary page sound")) {}

PageSound::~PageSound() {
  unmuting_.cancel();
  // With a settle time this only parks the tap in leaving_; stopLeaving below then stops it
  // without the wait.
  if (taken_) release(taken_->key);
  if (leaving_) leaving_->stop.cancel();
  stopLeaving();
  taking_.reset();
  // Ended before the queue is, so replies that reach the main queue later fail to lock it and use
  // only what they captured, not this object.
  life_.reset();
  // Runs the stops handed over; a take still under way finds nobody to hand its tap to.
  calls_.reset();
}

std::optional<StreamBase::InputKey> PageSound::taken() const {
  if (!taken_) return std::nullopt;
  return taken_->key;
}

// A key in leaving_ does not count, which lets stopTap's reply remove it from the engine.
bool PageSound::holds(const StreamBase::InputKey& key) const {
  return (taken_ && taken_->key == key) || (taking_ && taking_->key == key);
}

void PageSound::update(const StreamBase::InputKey& key, bool onAir, bool seen, bool playing,
                       std::optional<pid_t> process, Mute mute) {
  const bool heard = onAir || (heardHere_ && *heardHere_ == key.id);
  // Whether the page plays is not looked at here, so one that falls silent keeps its tap. One that
  // is no longer heard but still seen keeps it too, with onAir false, and a heard page may then
  // take over.
  if (taken_ && taken_->key == key) {
    taken_->onAir = heard;
    if (!heard && !seen) release(key);
    return;
  }
  if (taking_ && taking_->key == key) {
    taking_->onAir = heard;
    taking_->mute = std::move(mute);
    // Its tap, once started, is stopped unheard.
    if (!heard && !seen) taking_.reset();
    return;
  }
  if ((!heard && !seen) || !playing) return;
  // The two are never both set: a take begins only with both empty, and took empties taking_
  // before it fills taken_.
  if (taken_ || taking_) {
    // A merely seen page never takes the sound from another, and a page heard at its last
    // update keeps it.
    if (!heard || (taken_ ? taken_->onAir : taking_->onAir)) return;
    if (taken_) release(taken_->key);
    taking_.reset();
  }
  // Back within the settle time: the tap still runs, so it is reused without a new start, and only
  // the mute and the heard state are renewed.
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
  take(key, *process, std::move(mute), heard);
}

void PageSound::take(const StreamBase::InputKey& key, pid_t process, Mute mute, bool heard) {
  // Tells this take from a later one for the same key. If take 1 is dropped and the page asks
  // again as take 2, the tap of take 1 is stopped when it arrives, not adopted.
  const std::uint64_t number = ++takes_;
  taking_ = Taking{key, std::move(mute), heard, number};
  ++starting_;
  calls_->async([this, life = std::weak_ptr<int>(life_), system = system_, engine = engine_, key,
                 process, number, &main = main_] {
    const auto tap =
        std::make_shared<std::unique_ptr<ProcessTapping>>(tapped(*system, engine, key, process));
    main.async([this, life, engine, key, number, tap] {
      if (life.lock()) {
        --starting_;
        return took(number, key, std::move(*tap));
      }
      // The arbiter has gone: nobody else ends this tap.
      if (!*tap) return;
      (*tap)->stop();
      engine->remove(key);
    });
  });
}

void PageSound::took(std::uint64_t number, const StreamBase::InputKey& key,
                     std::unique_ptr<ProcessTapping> tap) {
  if (!taking_ || taking_->number != number) {
    if (tap) stopTap(key, std::move(tap));
    return;
  }
  Taking wanted = std::move(*taking_);
  taking_.reset();
  // Without a tap, one still in leaving_ runs out its own wait; only a tap that really started
  // cuts that short.
  if (!tap) return;
  stopLeaving();
  taken_ = Taken{key, std::move(tap), std::move(wanted.mute), wanted.onAir};
  hear(key);
}

void PageSound::hear(const StreamBase::InputKey& key) {
  unmuting_.cancel();
  if (settle_ > 0) {
    // Cancelled before this arbiter goes, so it never outlives it.
    unmuting_ = main_.after(settle_, [this, key] {
      // Looked up again after the wait, so the unmute reaches the page only if it still holds the
      // sound.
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
  // Muted before the tap moves to leaving_, so the page stays muted during the wait, until hear
  // unmutes it if it is taken back.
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
  // Moved out before the slot is emptied, which would otherwise destroy the tap here instead of on
  // the serial queue.
  Taken left = std::move(leaving_->taken);
  leaving_.reset();
  stopTap(left.key, std::move(left.tap));
}

void PageSound::stopTap(const StreamBase::InputKey& key, std::unique_ptr<ProcessTapping> tap) {
  ++stopping_;
  const auto held = std::make_shared<std::unique_ptr<ProcessTapping>>(std::move(tap));
  calls_->async(
      [this, life = std::weak_ptr<int>(life_), engine = engine_, key, held, &main = main_] {
        (*held)->stop();
        held->reset();
        main.async([this, life, engine, key] {
          if (life.lock()) {
            --stopping_;
            // The page may have been taken again while this tap stopped; its key in the engine
            // then belongs to the newer take and must stay.
            if (holds(key)) return;
          }
          engine->remove(key);
        });
      });
}

}  // namespace InputKit
