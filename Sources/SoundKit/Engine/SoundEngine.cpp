/*
 * Turns control changes into setups for the mix thread and carries the readings of each block
 * back. A change edits the control state under the control lock, builds a whole setup from it,
 * grows the status lists to fit and only then hands the setup over. A block takes the newest
 * setup, mixes it, publishes its readings under the status lock and then calls the sinks. Readers
 * copy the status together with the setup it describes, because the lists hold no keys and are
 * matched to the setup by index.
 */
#include "SoundKit/Engine/SoundEngine.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "Platform/Base/Precondition.h"
#include "Platform/RealTime/RealTimeSection.h"
#include "SoundKit/Engine/MixTiming.h"
#include "SupportKit/SupportLog.h"

namespace SoundKit {

namespace {

using StreamBase::InputKey;

const SoundSettings::Source neutral(0, false, false, false);

// Called from publish on the mix thread, which owns the state read here. The servo's integral is a
// fraction and is reported in millionths: 0.00005 gives a drift of about 50.
SourceLevel levelOf(const MixSource& source) {
  const RingReader& reader = source.reader;
  return SourceLevel{
      .level = source.meter.level(),
      .hasSignal = source.meter.hasSignal(),
      .heardSpeech = source.meter.heardSpeech(),
      .drift = ((1 + reader.servo().integral) - 1) * 1'000'000,
      .lag = reader.lag(),
      .recoveries = reader.recoveries(),
      .missedFrames = reader.missed(),
      .hasRateMismatch = reader.hasRateMismatch(),
      .isOffHostClock = reader.follows() && reader.ring()->format.clock == AudioFormat::Clock::host,
  };
}

template <class Item>
void dropAttached(std::vector<Item>& items, int id) {
  std::erase_if(items, [id](const Item& item) { return item.id == id; });
}

}  // namespace

// Members are initialised in the order the header declares them: control_ must come before setup_,
// which is built from it, and log_ before mixer_, which keeps a reference to it.
SoundEngine::SoundEngine(SoundSettings settings)
    : control_{.settings = std::move(settings)},
      setup_(build(control_)),
      log_(SupportKit::SupportLog::logger("SoundKit")),
      mixer_(log_) {}

SoundEngine::BlockTimes SoundEngine::stamps(std::int64_t tick, const Platform::MediaTime& at,
                                            std::optional<std::int64_t> after) {
  // With no earlier tick, the one before this counts as handled, so the first call yields a single
  // block.
  const std::int64_t last = after.value_or(tick - 1);
  // Ticks skipped since the last one, held to 0...99 so that, with this tick's own block, the 100
  // places of the array suffice. Tick 10 after 7 gives 2, hence three blocks, 0.22, 0.21 and 0.20
  // s before `at`.
  const std::int64_t behind =
      std::min<std::int64_t>(std::max<std::int64_t>(tick - last - 1, 0), 99);
  BlockTimes times;
  for (std::int64_t k = behind; k >= 0; --k) {
    times.times_[times.count_++] = at.advanced(-static_cast<double>(k) / 100 - MixTiming::behind);
  }
  return times;
}

SoundEngine::Blocks SoundEngine::render(const Platform::MediaTime& blockAt) {
  const Platform::RealTimeSection section("mix of one block");
  // Held for the whole block, so mixing, readings and delivery use the same setup even if a change
  // hands over a newer one meanwhile.
  const std::shared_ptr<const MixSetup> setup = setup_.plan();
  const Mixer::Blocks mixed = mixer_.render(setup, blockAt);
  publish(setup);
  {
    // The sinks are called on the mix thread: they, too, must neither allocate nor wait.
    const Platform::RealTimeSection delivery("sound delivery");
    // The status lock is released by now, so sinks do not hold up readers. A sink detached during
    // the block still gets it, kept alive by the setup.
    for (const auto& sink : setup->programSinks) sink->audio(mixed.program);
    for (const auto& output : setup->listenSinks) output->audio(mixed.listen);
  }
  return Blocks{mixed.program, mixed.listen};
}

void SoundEngine::publish(const std::shared_ptr<const MixSetup>& setup) {
  std::lock_guard guard(statusLock_);
  TESSARY_PRECONDITION(status_.levels.capacity() >= setup->entries.size() &&
                           status_.notHeard.capacity() >= setup->mustBeHeard.size(),
                       "the readings have room for every setup handed over");
  // The status keeps the setup it describes; the previous one is still held by the hand-over,
  // so letting go of it here frees nothing.
  status_.setup = setup;
  // Level i belongs to entry i of the setup, which is how readers find its key again.
  status_.levels.resize(setup->entries.size());
  for (std::size_t i = 0; i < setup->entries.size(); ++i) {
    status_.levels[i] = levelOf(*setup->entries[i].source);
  }
  status_.notHeard.resize(setup->mustBeHeard.size());
  for (std::size_t i = 0; i < setup->mustBeHeard.size(); ++i) {
    const MixSetup::MustBeHeard& item = setup->mustBeHeard[i];
    std::optional<NotHeard::Reason>& reason = status_.notHeard[i];
    reason.reset();
    // Tested first, since all_of is true for an empty list and a missing source would otherwise be
    // reported as silent.
    if (item.isMissing) {
      reason = NotHeard::Reason::missing;
    } else if (std::all_of(item.sources.begin(), item.sources.end(),
                           [](const auto& source) { return source->meter.isSilent(); })) {
      reason = NotHeard::Reason::silent;
    }
  }
  status_.loudness = mixer_.loudness();
  status_.programLevel = mixer_.programLevel();
}

template <class Change>
auto SoundEngine::change(Change&& body) {
  // Held until the setup is handed over, so that of two changes at once the later one also hands
  // over last. The body must return a value; callers with no result return 0.
  std::lock_guard guard(controlLock_);
  auto result = body(control_);
  MixSetup next = build(control_);
  // Must come before the hand-over: the mix thread may take the setup at once, and publish
  // requires the room.
  makeRoom(next);
  setup_.set(std::move(next));
  return result;
}

MixSetup SoundEngine::build(const Control& control) {
  MixSetup setup;
  setup.plan = control.plan;
  setup.master = control.settings.master.linear;
  // A source without a gain in the plan still gets an entry, at 0, so it is read and metered
  // without sounding in the program.
  for (const std::shared_ptr<MixSource>& source : control.sources) {
    const auto own = control.settings.sources.find(source->key.id);
    const auto gain = control.plan.gains.find(source->key);
    setup.entries.push_back(
        MixSetup::Entry{source, own == control.settings.sources.end() ? neutral : own->second,
                        gain == control.plan.gains.end() ? 0.0f : gain->second.linear});
  }
  setup.listen = control.listen;
  if (const InputKey* key = control.listen.input()) {
    // Without a ring for the key `listened` stays null, and the mixer gives the operator silence.
    const auto listened = std::find_if(control.sources.begin(), control.sources.end(),
                                       [&](const auto& source) { return source->key == *key; });
    if (listened != control.sources.end()) setup.listened = *listened;
  }
  setup.listenVolume = control.listenVolume;
  for (const auto& attached : control.programSinks) setup.programSinks.push_back(attached.sink);
  for (const auto& attached : control.listenSinks) setup.listenSinks.push_back(attached.sink);
  for (const auto& attached : control.sourceSinks) {
    setup.sourceSinks.push_back(MixSetup::SourceSink{attached.key, attached.tap});
  }
  setup.service = control.service;
  // The settings are kept by id, so they come ascending as text.
  for (const auto& [id, own] : control.settings.sources) {
    if (!own.mustBeHeard) continue;
    const auto onAir = [&, &sourceID = id](const InputKey& key) {
      const auto gain = control.plan.gains.find(key);
      return key.id == sourceID && gain != control.plan.gains.end() && gain->second.linear > 0;
    };
    // A source with no gain above 0 is left out, so one that the plan has at 0 is never reported
    // as not heard.
    const bool judged = std::any_of(control.plan.gains.begin(), control.plan.gains.end(),
                                    [&](const auto& entry) { return onAir(entry.first); });
    if (!judged) continue;
    MixSetup::MustBeHeard item{id, {}, false};
    for (const auto& source : control.sources) {
      if (onAir(source->key)) item.sources.push_back(source);
    }
    // On air by the plan, yet without a ring. If two of its keys are on air and one has a ring, it
    // is not missing and is judged by that one.
    item.isMissing = item.sources.empty();
    setup.mustBeHeard.push_back(std::move(item));
  }
  return setup;
}

// Grows the status lists, when a setup needs more room, outside the status lock: the lists in
// use are swapped for bigger copies under it, and the old ones freed after it.
void SoundEngine::makeRoom(const MixSetup& setup) {
  std::vector<SourceLevel> levels;
  std::vector<std::optional<NotHeard::Reason>> notHeard;
  std::size_t levelRoom = 0;
  std::size_t notHeardRoom = 0;
  {
    std::lock_guard guard(statusLock_);
    levelRoom = status_.levels.capacity();
    notHeardRoom = status_.notHeard.capacity();
  }
  if (levelRoom >= setup.entries.size() && notHeardRoom >= setup.mustBeHeard.size()) return;
  // Only the control side, under the control lock, changes the room, so these stay enough.
  levels.reserve(std::max(levelRoom, setup.entries.size()));
  // Each list keeps at least its present room even when only the other must grow, and the assigns
  // below fit without allocating under the lock.
  notHeard.reserve(std::max(notHeardRoom, setup.mustBeHeard.size()));
  // Declared after the two vectors, so it unlocks before they free the old storage. The contents
  // are copied only now because the mix thread may have published since the first look.
  std::lock_guard guard(statusLock_);
  levels.assign(status_.levels.begin(), status_.levels.end());
  notHeard.assign(status_.notHeard.begin(), status_.notHeard.end());
  status_.levels.swap(levels);
  status_.notHeard.swap(notHeard);
}

SoundEngine::Status SoundEngine::copyStatus() const {
  Status copy;
  for (;;) {
    std::size_t levels = 0;
    std::size_t notHeard = 0;
    {
      std::lock_guard guard(statusLock_);
      levels = status_.levels.size();
      notHeard = status_.notHeard.size();
      // With too little room nothing is copied: room is reserved outside the lock and the sizes
      // are checked again, as they may have grown since. With 3 levels, a fresh copy fails once
      // and then fits.
      if (copy.levels.capacity() >= levels && copy.notHeard.capacity() >= notHeard) {
        copy.setup = status_.setup;
        copy.levels.assign(status_.levels.begin(), status_.levels.end());
        copy.notHeard.assign(status_.notHeard.begin(), status_.notHeard.end());
        copy.loudness = status_.loudness;
        copy.programLevel = status_.programLevel;
        return copy;
      }
    }
    copy.levels.reserve(levels);
    copy.notHeard.reserve(notHeard);
  }
}

std::shared_ptr<SoundRing> SoundEngine::ring(const InputKey& key, const AudioFormat& format) {
  return change([&](Control& control) {
    for (const auto& source : control.sources) {
      if (source->key == key && source->reader.ring()->format == format) {
        return source->reader.ring();
      }
    }
    // The old source leaves the control state, but the mixer still holds the previous setup and
    // fades it out from there.
    std::erase_if(control.sources, [&](const auto& source) { return source->key == key; });
    auto made = std::make_shared<SoundRing>(format);
    control.sources.push_back(std::make_shared<MixSource>(key, made));
    return made;
  });
}

void SoundEngine::remove(const InputKey& key) {
  change([&](Control& control) {
    std::erase_if(control.sources, [&](const auto& source) { return source->key == key; });
    return 0;
  });
}

void SoundEngine::setPlan(StreamBase::MixPlan plan) {
  change([&](Control& control) {
    control.plan = std::move(plan);
    return 0;
  });
}

void SoundEngine::setSettings(SoundSettings settings) {
  change([&](Control& control) {
    control.settings = std::move(settings);
    return 0;
  });
}

SoundEngine::Token SoundEngine::attachProgram(std::shared_ptr<StreamBase::AudioSink> sink) {
  return change([&](Control& control) {
    // One counter numbers the attachments of all kinds, so a token's id occurs in one list at most
    // and detach can search all three.
    control.programSinks.push_back({++control.tokens, std::move(sink)});
    return Token{control.tokens};
  });
}

SoundEngine::Token SoundEngine::attachListen(std::shared_ptr<ListenOutput> output) {
  return change([&](Control& control) {
    control.listenSinks.push_back({++control.tokens, std::move(output)});
    return Token{control.tokens};
  });
}

SoundEngine::Token SoundEngine::attachSource(const InputKey& key, std::shared_ptr<SourceTap> tap) {
  return change([&](Control& control) {
    control.sourceSinks.push_back({++control.tokens, key, std::move(tap)});
    return Token{control.tokens};
  });
}

void SoundEngine::detach(Token token) {
  change([&](Control& control) {
    dropAttached(control.programSinks, token.id);
    dropAttached(control.listenSinks, token.id);
    dropAttached(control.sourceSinks, token.id);
    return 0;
  });
}

void SoundEngine::startService() {
  change([](Control& control) {
    // The mixer resets its meter when this number differs from the one it used last, so two calls
    // before the next block cause one reset.
    ++control.service;
    return 0;
  });
}

void SoundEngine::listen(ListenChoice choice, float volume) {
  change([&](Control& control) {
    control.listen = std::move(choice);
    // Replaced before the clamp, which does not catch a value that is not a number. A volume of 6
    // becomes 4, and -1 becomes 0.
    const float finite = std::isfinite(volume) ? volume : 1.0f;
    control.listenVolume = std::clamp(finite, 0.0f, loudestListenVolume);
    return 0;
  });
}

std::unordered_map<InputKey, SourceLevel> SoundEngine::levels() const {
  const Status status = copyStatus();
  std::unordered_map<InputKey, SourceLevel> levels;
  // Before the first block the list is empty and the setup null, so the loop must go by the list's
  // size, not the setup's.
  for (std::size_t i = 0; i < status.levels.size(); ++i) {
    levels.insert_or_assign(status.setup->entries[i].source->key, status.levels[i]);
  }
  return levels;
}

Loudness SoundEngine::loudness() const {
  std::lock_guard guard(statusLock_);
  return status_.loudness;
}

float SoundEngine::programLevel() const {
  std::lock_guard guard(statusLock_);
  return status_.programLevel;
}

std::vector<NotHeard> SoundEngine::notHeard() const {
  const Status status = copyStatus();
  std::vector<NotHeard> notHeard;
  for (std::size_t i = 0; i < status.notHeard.size(); ++i) {
    if (status.notHeard[i]) {
      notHeard.push_back(NotHeard{status.setup->mustBeHeard[i].id, *status.notHeard[i]});
    }
  }
  return notHeard;
}

std::optional<int> SoundEngine::readAheadMs(const StreamBase::SourceID& id) const {
  const Status status = copyStatus();
  for (std::size_t i = 0; i < status.levels.size(); ++i) {
    // The first entry with this id decides, also when the source has several keys.
    if (status.setup->entries[i].source->key.id == id) {
      // Rounded down so as not to promise too much: a lag of 0.0555 s leaves 0.1345 s, given as
      // 134. From a lag of 0.19 s on, nothing is left.
      return static_cast<int>(
          std::floor(MixTiming::possibleReadAhead(status.levels[i].lag) * 1000));
    }
  }
  return std::nullopt;
}

std::optional<std::string> SoundEngine::refusal(const SoundSettings& settings) const {
  // The settings are kept by id, so every negative delay is tested in id order.
  for (const auto& [id, own] : settings.sources) {
    if (own.delayMs >= 0) continue;
    const std::optional<int> possible = readAheadMs(id);
    if (!possible) return "Sound can be brought forward only once it is coming in.";
    // With 134 ms possible, a delay of -134 passes and -140 is refused; the text rounds down to
    // tens and says 130.
    if (*possible < -own.delayMs) {
      return "This sound arrives too late to be brought forward by more than " +
             std::to_string(*possible / 10 * 10) + " ms.";
    }
  }
  return std::nullopt;
}

}  // namespace SoundKit
