#pragma once

#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/SerialQueue.h"
#include "Platform/Log/Logger.h"
#include "SceneCore/Scene/Model/SceneSetup.h"
#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupSnapshot.h"
#include "SetupStore/SetupStore.h"
#include "SoundKit/Chain/SoundSettings.h"

namespace StreamEngine {

// The part of a church's saved setup the engine owns: the scenes, the Holding slide and the
// sound settings. It loads them once, saves every later change a fixed time after the first
// unsaved one on a queue of its own ("Tessary saving"), writes what is pending at once when
// asked, keeps the setup "as streamed" at every go-live and marks and restores the usual
// Sunday. Saving never fails towards the caller: each failure becomes one sentence in
// `problems()`, and store failures also go to the log.
//
// A kind whose write failed stays unsaved and is written again with the next write (the next
// window, a flush, a snapshot), so a disk that was full for a moment does not lose the last
// change; its sentence is said once until a write of that kind succeeds again.
//
// Main queue only. The store outlives the object; its calls that save or snapshot run on the
// saving queue, loads on the caller's thread.
class ChurchWeek {
 public:
  using SceneSetup = SceneCore::SceneSetup;
  using SoundSettings = SoundKit::SoundSettings;
  using SetupKind = ::SetupStore::SetupKind;
  struct Loaded {
    std::optional<SceneSetup> setup;
    std::optional<SoundSettings> sound;
  };

  inline static const SetupKind scenes{"scenes", 4};
  inline static const SetupKind holdingSlide{"holding-slide", 4};
  inline static const SetupKind sound{"sound", 1};
  inline static const std::vector<SetupKind> kinds{scenes, holdingSlide, sound};

  // Reads nothing. `debounce` is the seconds from the first unsaved change to its write.
  ChurchWeek(::SetupStore::SetupStore& store, double debounce, Platform::MainQueue& main);
  ~ChurchWeek();
  ChurchWeek(const ChurchWeek&) = delete;
  ChurchWeek& operator=(const ChurchWeek&) = delete;

  // The saved scenes with their Holding slide (an empty one when only the slide cannot be
  // used) and the saved sound settings, each absent when it cannot be used as this build's
  // current version. Says nothing about failures.
  Loaded load();

  // Accept a change; written one debounce after the first unsaved change. Equal bytes cost
  // nothing.
  void save(const SceneSetup& setup);
  void save(const SoundSettings& settings);
  void start(const SceneSetup& setup, const SoundSettings& settings);

  // Writes everything pending and waits until it and every write queued before is done.
  void flush();
  // Writes everything pending and keeps the newest payloads as the setup as streamed; does not
  // wait.
  void takeAsStreamed();
  // Writes everything pending, then keeps the current payloads as the usual Sunday.
  ::SetupStore::SetupResult<::SetupStore::SetupSnapshot> markUsualSunday();
  // Writes everything pending, restores the usual Sunday and loads again.
  ::SetupStore::SetupResult<Loaded> restoreUsualSunday();

  const std::vector<std::string>& problems() const { return problems_; }
  ::SetupStore::SetupStore& store() const { return store_; }

 private:
  using Pending = std::vector<std::pair<std::string, std::string>>;
  // Payloads of kinds whose last write failed, by kind; touched only on the saving queue.
  using Unsaved = std::map<std::string, std::string>;

  void put(const SetupKind& kind, std::string payload);
  Pending takePending();
  // Stores the pending payloads and those still unsaved, in ascending order of kind names,
  // and gives a sentence for each kind that starts failing. On the saving queue.
  static std::vector<std::string> write(const Pending& pending, ::SetupStore::SetupStore& store,
                                        Unsaved& unsaved);
  // Sentences made on the saving queue, said on the main queue while this object lives.
  void sayLater(std::vector<std::string> sentences);
  void said(const std::vector<std::string>& sentences);

  static const Platform::Logger& log();

  ::SetupStore::SetupStore& store_;
  const double debounce_;
  Platform::MainQueue& main_;
  std::map<std::string, std::string> payloads_;
  std::set<std::string> pending_;
  bool scheduled_ = false;
  std::vector<std::string> problems_;
  Unsaved unsaved_;
  // What delayed work and the saving queue's answers hold weakly: gone with this object.
  std::shared_ptr<ChurchWeek*> self_ = std::make_shared<ChurchWeek*>(this);
  // Last: destroyed first, after running the writes already handed to it.
  Platform::SerialQueue queue_{"Tessary saving", Platform::QualityOfService::utility};
};

}  // namespace StreamEngine
