/*
 * Turns changes of the setup into as few writes as possible. A change is encoded on the main
 * queue, compared with the payload last accepted for its kind and, when it differs, marked
 * pending; one delayed task hands all that is pending to the saving queue. Failures come back from
 * there as sentences for the main queue. The payloads and pending names belong to the main queue,
 * the unsaved payloads to the saving queue. Flushing, snapshots and restoring first take the
 * pending payloads, so their store calls run after those writes.
 */
#include "StreamEngine/Week/ChurchWeek.h"

#include <exception>

#include "SceneCore/Scene/Format/ScenesFormat.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamEngine/Engine/OnMain.h"
#include "StreamEngine/Week/StoreFailureText.h"
#include "SupportKit/SupportLog.h"
#include "SupportKit/Words.h"

namespace StreamEngine {

namespace {

using ::SetupStore::SetupLoad;

// The payload of a kind when the store holds it in the kind's own version and no newer build
// wrote it.
std::optional<std::string> current(::SetupStore::SetupStore& store,
                                   const ::SetupStore::SetupKind& kind) {
  // A failed load, another outcome and an absent entry all end as none, so the caller cannot tell
  // them apart.
  const auto loaded = store.load(kind.name());
  if (!loaded || loaded->outcome != SetupLoad::Case::loaded || !loaded->found) return std::nullopt;
  if (loaded->found->version != kind.version()) return std::nullopt;
  return loaded->found->payload;
}

// The document's payload when it is of this build's own version.
template <class Payload>
std::optional<Payload> currentPayload(const SceneCore::ScenesFormat::Reading<Payload>& reading) {
  const auto* loaded = reading.loaded();
  if (loaded == nullptr) return std::nullopt;
  using Current = typename SceneCore::ScenesFormat::Loaded<Payload>::Current;
  // The value is a variant; any alternative but the current version's counts as unusable and gives
  // none.
  const auto* present = std::get_if<Current>(&loaded->value);
  if (present == nullptr) return std::nullopt;
  return present->payload;
}

}  // namespace

ChurchWeek::ChurchWeek(::SetupStore::SetupStore& store, double debounce, Platform::MainQueue& main)
    : store_(store), debounce_(debounce), main_(main) {}

// Runs what the saving queue already holds. A change still waiting for its window is not written
// here; flush first to keep it.
ChurchWeek::~ChurchWeek() = default;

const Platform::Logger& ChurchWeek::log() {
  static const Platform::Logger logger = SupportKit::SupportLog::logger("StreamEngine");
  return logger;
}

ChurchWeek::Loaded ChurchWeek::load() {
  Loaded loaded;
  if (const auto scenesPayload = current(store_, scenes)) {
    if (auto decoded = currentPayload(SceneCore::ScenesFormat::decodeScenes(*scenesPayload))) {
      // Remembered only after decoding worked. put compares later saves with these bytes, so
      // saving scenes that encode to the same text queues no write.
      payloads_[scenes.name()] = *scenesPayload;
      SceneSetup setup{std::move(*decoded), {}};
      // The slide is looked at only when the scenes are usable, so it never comes back alone.
      if (const auto slidePayload = current(store_, holdingSlide)) {
        if (auto slide =
                currentPayload(SceneCore::ScenesFormat::decodeHoldingSlide(*slidePayload))) {
          payloads_[holdingSlide.name()] = *slidePayload;
          setup.holdingSlide = std::move(*slide);
        }
      }
      loaded.setup = std::move(setup);
    }
  }
  if (const auto soundPayload = current(store_, sound)) {
    try {
      // Throws on unusable text. The payload is then not remembered and the sound stays absent,
      // while the scenes already loaded are kept.
      loaded.sound = StreamBase::decodeJson<SoundSettings>(*soundPayload);
      payloads_[sound.name()] = *soundPayload;
    } catch (const std::exception&) {
    }
  }
  return loaded;
}

void ChurchWeek::save(const SceneSetup& setup) {
  try {
    put(scenes, SceneCore::ScenesFormat::encode(setup.scenes));
    put(holdingSlide, SceneCore::ScenesFormat::encode(setup.holdingSlide));
  } catch (const std::exception& error) {
    problems_.push_back(std::string("The scenes could not be saved. (") + error.what() + ")");
  }
}

void ChurchWeek::save(const SoundSettings& settings) {
  std::string payload;
  try {
    payload = StreamBase::encodeJsonText(settings);
  } catch (const std::exception& error) {
    // Returns before put, so the payload accepted earlier stays the current one.
    problems_.push_back(std::string("The sound settings could not be saved. (") + error.what() +
                        ")");
    return;
  }
  put(sound, std::move(payload));
}

void ChurchWeek::start(const SceneSetup& setup, const SoundSettings& settings) {
  save(setup);
  save(settings);
}

void ChurchWeek::put(const SetupKind& kind, std::string payload) {
  const auto known = payloads_.find(kind.name());
  // Compares with the last accepted payload, written or not. With A saved, a change to B and back
  // to A in one window passes twice, and the window writes A once.
  if (known != payloads_.end() && known->second == payload) return;
  payloads_[kind.name()] = std::move(payload);
  pending_.insert(kind.name());
  if (scheduled_) return;
  scheduled_ = true;
  onMain(main_, debounce_, [weak = std::weak_ptr<ChurchWeek*>(self_)] {
    const auto self = weak.lock();
    if (!self) return;
    ChurchWeek& week = **self;
    // A flush or a snapshot may have taken the pending payloads since this was scheduled; it
    // cleared the flag, and there is nothing left to do.
    if (!week.scheduled_) return;
    // takePending runs here on the main queue, while the lambda is made. The plain reference to
    // the object holds because the saving queue finishes its work before the other members are
    // destroyed.
    week.queue_.async([pending = week.takePending(), &week] {
      week.sayLater(write(pending, week.store_, week.unsaved_));
    });
  });
}

ChurchWeek::Pending ChurchWeek::takePending() {
  Pending pending;
  // put stores a payload for every name it marks pending, so `at` finds one. It is the newest,
  // however many changes came before.
  for (const std::string& name : pending_) pending.emplace_back(name, payloads_.at(name));
  pending_.clear();
  scheduled_ = false;
  return pending;
}

std::vector<std::string> ChurchWeek::write(const Pending& pending, ::SetupStore::SetupStore& store,
                                           Unsaved& unsaved) {
  // Pending payloads replace older unsaved ones. With unsaved scenes A and sound S, and scenes B
  // pending, this writes scenes B and sound S.
  std::map<std::string, std::string> due = unsaved;
  for (const auto& [name, payload] : pending) due[name] = payload;
  std::vector<std::string> sentences;
  for (const auto& [name, payload] : due) {
    const auto saved = store.save(name, payload);
    if (saved) {
      unsaved.erase(name);
      continue;
    }
    // Must be read before the next line adds the name, or no failure would ever give a sentence.
    const bool alreadySaid = unsaved.contains(name);
    unsaved[name] = payload;
    if (!alreadySaid) {
      sentences.push_back("The " + name + " could not be saved. (" + textualForm(saved.error()) +
                          ")");
    }
  }
  return sentences;
}

void ChurchWeek::sayLater(std::vector<std::string> sentences) {
  if (sentences.empty()) return;
  // This may run after the object is gone, so it holds it weakly; the sentences are then dropped.
  main_.async([weak = std::weak_ptr<ChurchWeek*>(self_), sentences = std::move(sentences)] {
    if (const auto self = weak.lock()) (*self)->said(sentences);
  });
}

void ChurchWeek::said(const std::vector<std::string>& sentences) {
  for (const std::string& sentence : sentences) log().error(sentence);
  problems_.insert(problems_.end(), sentences.begin(), sentences.end());
}

void ChurchWeek::flush() {
  const Pending pending = takePending();
  // Blocks the main queue until the saving queue is through. The sentences are in `problems()`
  // when this returns, and unsaved kinds are tried again even with nothing pending.
  said(queue_.sync([&] { return write(pending, store_, unsaved_); }));
}

void ChurchWeek::takeAsStreamed() {
  const Pending pending = takePending();
  ::SetupStore::SetupStore::Payloads kept(payloads_.begin(), payloads_.end());
  std::vector<std::string> missing;
  // A kind is missing when it was neither loaded usably nor saved since. That is reported, and the
  // snapshot is still attempted with the rest.
  for (const SetupKind& kind : kinds) {
    if (!kept.contains(kind.name())) missing.push_back(kind.name());
  }
  if (!missing.empty()) {
    said({"The setup as streamed lacks " + SupportKit::Words::list(missing) + "."});
  }
  // The write comes before the snapshot on the same queue. `kept` was copied at the call, so
  // changes made afterwards do not get into this snapshot.
  queue_.async([this, pending, kept = std::move(kept)] {
    std::vector<std::string> sentences = write(pending, store_, unsaved_);
    const auto snapshot = store_.takeAsStreamedSnapshot(kept);
    if (!snapshot) {
      sentences.push_back("The setup as streamed could not be kept. (" +
                          description(snapshot.error()) + ")");
    } else if (!*snapshot) {
      sentences.push_back("The setup as streamed could not be kept: nothing to keep.");
    }
    sayLater(std::move(sentences));
  });
}

::SetupStore::SetupResult<::SetupStore::SetupSnapshot> ChurchWeek::markUsualSunday() {
  flush();
  const ::SetupStore::SetupStore::Payloads kept(payloads_.begin(), payloads_.end());
  // Capturing `kept` by reference works because sync returns only after the lambda has run.
  return queue_.sync([&] { return store_.markUsualSunday(kept); });
}

::SetupStore::SetupResult<ChurchWeek::Loaded> ChurchWeek::restoreUsualSunday() {
  // Pending changes must be written before the restore; written after it, they would replace what
  // was restored.
  flush();
  const auto restored = queue_.sync([&] { return store_.restoreUsualSunday(); });
  if (!restored) return tl::unexpected(restored.error());
  return load();
}

}  // namespace StreamEngine
