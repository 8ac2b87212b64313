#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "BrevaneWeb/WebFailure.h"
#include "Pellora/Precheck.h"
#include "Pellora/SentSermon.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Dispatch/ScheduledWork.h"
#include "Platform/Dispatch/TaskQueue.h"
#include "Platform/Files/Url.h"
#include "Platform/Observe/Observable.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsValues.h"
#include "Studio/After/RecordedService.h"
#include "Studio/After/SermonRange.h"
#include "Studio/After/SermonSender.h"

namespace Studio {

// Guides the operator from a recorded service to the sermon's page on the clip service: choose
// a recording, mark the sermon from the suggested range, check, send, and get past whatever goes
// wrong. Keeps its own state and derives from it, and from the sender's, the one screen to show.
// One per open church studio, over the app's one sender and the church's after board.
//
// Main queue only. Every operation that waits is a chain of completions; after each wait it
// looks again at what it depends on before it applies anything, since the operator may have
// moved on meanwhile.
class ClipsFlow : public std::enable_shared_from_this<ClipsFlow> {
 public:
  using Done = std::function<void()>;
  template <class T>
  using Answer = std::function<void(BrevaneWeb::WebResult<T>)>;

  // What the flow asks of the world outside; each answer comes back on the main queue.
  struct Outside {
    std::function<void(const std::string& church, Answer<Pellora::Precheck>)> precheck;
    std::function<void(const std::string& church, const std::vector<std::string>& fingerprints,
                       Answer<std::vector<Pellora::SentSermon>>)>
        sent;
    std::function<void(const std::filesystem::path&,
                       std::function<void(std::optional<std::string>)>)>
        fingerprint;
    std::function<void(const RecordedService&, double duration,
                       std::function<void(std::optional<SermonRange::Range>)>)>
        suggest;
    // Seconds on a clock that runs on while the computer sleeps.
    std::function<double()> awakeClock;
    // Held with the doors: once the last copy goes (with the flow), answers that come back
    // later are dropped rather than handed to a main queue that may have gone too.
    std::shared_ptr<void> answering;

    // The sender's clip service and marks, the service logs, on queues of their own.
    static Outside of(Platform::MainQueue& main, const std::shared_ptr<SermonSender>& sender);
  };

  // Looked at every `waitInterval` seconds for at most `longestWait` before sending.
  static constexpr double longestWait = 5;
  static constexpr double waitInterval = 0.05;

  static std::shared_ptr<ClipsFlow> make(Platform::MainQueue& main,
                                         std::shared_ptr<SermonSender> sender,
                                         std::shared_ptr<AfterBoard> board,
                                         std::optional<Outside> outside = std::nullopt);
  ~ClipsFlow();
  ClipsFlow(const ClipsFlow&) = delete;
  ClipsFlow& operator=(const ClipsFlow&) = delete;

  const std::shared_ptr<SermonSender>& sender() const { return sender_; }
  const std::shared_ptr<AfterBoard>& board() const { return board_; }

  // Read by the views.
  Platform::Observable<std::optional<Pellora::Precheck>> precheck{std::nullopt};
  Platform::Observable<bool> offline{false};
  Platform::Observable<std::optional<std::filesystem::path>> selected{std::nullopt};
  Platform::Observable<bool> isMatching{false};
  Platform::Observable<bool> isWaiting{false};
  Platform::Observable<std::optional<SermonRange::Range>> suggestion{std::nullopt};
  Platform::Observable<std::optional<std::filesystem::path>> confirmingAgain{std::nullopt};
  Platform::Observable<std::optional<std::string>> confirmingChurch{std::nullopt};

  ClipsScreen screen() const;
  std::optional<ClipsStep> currentStep() const;
  std::optional<ClipsStep> step() const { return step_.get(); }

  // Opening, checking and matching sent sermons.
  void open(Done done = {});
  void refresh(Done done = {});
  std::vector<Pellora::SentSermon> sentSermons() const;
  std::vector<Pellora::SentSermon> sent(const std::filesystem::path& file) const;
  std::vector<Pellora::SentSermon> sent(const RecordedService& service) const;
  bool canMakeClips(const RecordedService& service) const;
  std::optional<std::filesystem::path> part(const RecordedService& service) const;

  // Choosing, trimming and sending.
  void start(std::optional<std::filesystem::path> recording, Done done = {});
  void select(const std::filesystem::path& recording, Done done = {});
  void next(Done done = {});
  bool canContinue() const;
  std::optional<std::string> trimProblem() const;
  void useWholeRecording();
  void back();
  void cancel();
  void send();

  // Carrying on, sending again and changing church.
  void carryOn();
  void discard();
  void dismissTrouble();
  void another(Done done = {});
  void sendAnotherPart(Done done = {});
  void askToSendAgain(const std::filesystem::path& recording) { confirmingAgain.set(recording); }
  void keepAsSent() { confirmingAgain.set(std::nullopt); }
  void sendAgain(Done done = {});
  void change(const std::string& church, Done done = {});
  void keepChurch() { confirmingChurch.set(std::nullopt); }
  void discardAndChange(Done done = {});
  Platform::Url confirmURL() const;
  Platform::Url sermonURL(const std::string& sermonID) const;
  std::optional<std::string> emailTo() const;

  // The key files are compared by: the path with its links resolved.
  static std::string keyOf(const std::filesystem::path& file);
  // A trouble from a failure of the web API.
  static ClipsTrouble troubleOf(const BrevaneWeb::Problem& problem);
  // Whether the range [lower, upper] overlaps the sermon: by more than half of the shorter.
  static bool overlaps(double lower, double upper, const Pellora::SentSermon& sermon);

 private:
  friend struct ClipsFlowPeer;  // tests set the state a screen is derived from
  enum class Again { no, anotherPart, anyway };

  ClipsFlow(Platform::MainQueue& main, std::shared_ptr<SermonSender> sender,
            std::shared_ptr<AfterBoard> board, Outside outside);

  ClipsTrouble named(ClipsTrouble trouble) const;
  void adoptChurch();
  void check(Done done);
  std::vector<std::filesystem::path> recordings() const;
  void fingerprint(std::vector<std::filesystem::path> files, std::size_t next, Done done);
  // Whether a look-up started; `done` runs when it has ended (at once when none started).
  bool lookUp(const std::vector<std::filesystem::path>& files, Done done);
  std::optional<RecordedPart> partAt(const std::filesystem::path& file) const;
  std::optional<std::string> fingerprintOf(const std::filesystem::path& file) const;
  void choose(const std::filesystem::path& recording, Again again, Done done);
  void trim(const std::filesystem::path& recording, Done done);
  void restart();
  void stopWaiting();
  void keepWaiting(std::string key, double deadline, std::uint64_t number);
  void begin();
  void checkAfterSending();
  void move(const std::string& church, Done done);
  bool senderBusy() const { return sender_->isBusy(); }
  std::weak_ptr<ClipsFlow> weak() { return weak_from_this(); }

  Platform::MainQueue& main_;
  const std::shared_ptr<SermonSender> sender_;
  const std::shared_ptr<AfterBoard> board_;
  const Outside outside_;

  Platform::Observable<std::optional<ClipsStep>> step_{std::nullopt};
  Platform::Observable<std::optional<ClipsTrouble>> trouble_{std::nullopt};
  Platform::Observable<Again> again_{Again::no};
  Platform::Observable<bool> sentHere_{false};
  Platform::Observable<std::map<std::string, std::string>> fingerprints_{{}};
  Platform::Observable<std::int64_t> marked_{0};
  std::map<std::string, int> asking_;
  std::set<std::string> answered_;
  Platform::Observable<bool> unconfirmed_{false};
  std::uint64_t checks_ = 0;
  std::optional<std::string> church_;
  bool opened_ = false;
  // The waiting send: its number (0 for none) and its next look.
  std::uint64_t waiting_ = 0;
  std::uint64_t waits_ = 0;
  Platform::ScheduledWork waitingLook_;
};

}  // namespace Studio
