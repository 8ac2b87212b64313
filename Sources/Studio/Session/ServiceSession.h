#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "OutputKit/Service/UploadCheck.h"
#include "OutputKit/Stream/DestinationStatus.h"
#include "OutputKit/Stream/StreamChoice.h"
#include "Platform/Dispatch/MainQueue.h"
#include "Platform/Observe/Observable.h"
#include "Platform/Time/Date.h"
#include "SetupStore/Defaults.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Session/DestinationForm.h"
#include "Studio/Session/DestinationStatus.h"
#include "Studio/Session/ProbeWaits.h"
#include "Studio/Session/SavedDestination.h"
#include "Studio/Session/SecretStore.h"
#include "Telemetry/Values/TelemetryEvent.h"

namespace Studio {

// The live service as a whole: the church's saved destinations and their stream keys, the
// operator's choice of destinations turned into one go-live request with a size ceiling for
// each, the next service, the end, the upload check, and the questions asked before ending or
// quitting. It keeps no service state of its own: live, streaming and recording are the
// runner's, read each time.
//
// Every change of the list is saved in the defaults and handed to the runner as its
// destinations (in saved order, those that cannot be streamed to left out), so that the runner
// finds remembered destinations after a crash without asking here.
//
// Main queue only. `runner`, `defaults` and `main` outlive the session. Its own completions (of
// the upload check and the connection tests) run on the main queue and are dropped once the
// session is gone, which waits for no test's answer; the end's is the runner's.
class ServiceSession {
 public:
  using Recorder = std::function<void(const Telemetry::TelemetryEvent&)>;
  // Measures the upload speed in bits a second and answers once, on any thread; nothing when it
  // could not.
  using UploadMeasure = std::function<void(OutputKit::UploadCheck::Completion)>;
  using Said = std::function<void(std::string sentence)>;

  // The sentences of the destination actions.
  static constexpr const char* typeTheAddress = "Type the server address.";
  static constexpr const char* pasteTheKey = "Paste the stream key.";
  static constexpr const char* keyNotKept =
      "This computer's keyring did not keep the key. Try again.";

  // Usage events go to `record`: by default the app's telemetry.
  ServiceSession(StreamEngine::ServiceRunner& runner, SetupStore::Defaults& defaults,
                 SecretStore keys, Platform::MainQueue& main, Recorder record = sharedTelemetry());
  ~ServiceSession();
  ServiceSession(const ServiceSession&) = delete;
  ServiceSession& operator=(const ServiceSession&) = delete;

  static Recorder sharedTelemetry();

  // --- Observed ------------------------------------------------------------------------------
  // The saved destinations in saved order.
  const std::vector<SavedDestination>& destinations() const { return destinations_.get(); }
  // Replaces the list the views see, without saving it.
  void setDestinations(std::vector<SavedDestination> list) { destinations_.set(std::move(list)); }
  [[nodiscard]] Platform::Observation observeDestinations(
      std::function<void(const std::vector<SavedDestination>&)> observer) {
    return destinations_.observe(std::move(observer));
  }
  // The last measured upload speed in bits a second; none before the first check and after a
  // check that failed.
  std::optional<std::int64_t> upload() const { return upload_.get(); }
  [[nodiscard]] Platform::Observation observeUpload(
      std::function<void(const std::optional<std::int64_t>&)> observer) {
    return upload_.observe(std::move(observer));
  }
  bool checkingInternet() const { return checkingInternet_.get(); }
  [[nodiscard]] Platform::Observation observeCheckingInternet(
      std::function<void(const bool&)> observer) {
    return checkingInternet_.observe(std::move(observer));
  }

  // The upload measurement; by default the upload check's tool.
  UploadMeasure measureUpload;

  // --- Readings --------------------------------------------------------------------------------
  StreamEngine::ServiceRunner& runner() const { return runner_; }
  const SecretStore& keys() const { return keys_; }
  bool isReady() const { return runner_.isReady(); }
  const std::optional<StreamEngine::ServiceRun>& run() const { return runner_.run(); }
  // A run is open, streaming, recording or both.
  bool isLive() const { return runner_.run().has_value(); }
  bool isStreaming() const { return runner_.streamOutput() != nullptr; }
  bool isRecording() const { return runner_.recorder() != nullptr; }
  // Seconds from the open run's opening to `at`; none when no run is open.
  std::optional<double> liveSeconds(Platform::Date at) const;
  // Seconds recorded so far in this run; none without a recorder.
  std::optional<double> recordingSeconds() const;
  // The recorder's sentence about a problem; none without a recorder or a problem.
  std::optional<std::string> recordingProblem() const;
  // Each streamed destination's row of the stream output's status, by id.
  std::map<std::string, OutputKit::DestinationStatus> streamStates() const;
  // The destination's light, word and sentence, read afresh from the stream output's status.
  DestinationStatus status(const SavedDestination& destination) const;
  bool hasKey(const SavedDestination& destination) const;

  // The sizes the chosen destinations are offered, from the last measured upload.
  OutputKit::StreamChoice::Offer offer(const std::set<std::string>& ids) const;
  std::optional<std::string> offerSentence(const std::set<std::string>& ids) const;
  // "4K" or "2K" when the offer's largest size is above 1080p; none otherwise.
  std::optional<std::string> offeredAbove1080(const std::set<std::string>& ids) const;

  // The title of the End sheet.
  std::string endQuestion() const;
  // What to ask before quitting; none: quit without asking. `sending`: a sermon is being sent;
  // `dontAsk`: the operator chose not to be asked again, which never silences the question
  // while live, recording or sending.
  std::optional<std::string> quitQuestion(bool dontAsk, bool sending) const;
  // The quit question when no service is live.
  static std::optional<std::string> idleQuitQuestion(bool dontAsk, bool sending);
  // Quitting is refused while the volunteer lock is on during a live service.
  bool quitRefused(bool locked) const { return locked && isLive(); }

  // --- Destinations ----------------------------------------------------------------------------
  // Keeps the key and appends the destination; the problem sentence otherwise, with nothing
  // kept.
  std::optional<std::string> add(const SavedDestination& destination, const std::string& key);
  // Deletes the id's key and every destination of that id.
  void remove(const std::string& id);
  // Saves the form: a new destination is added with its key, a changed one updated and its key
  // replaced when one was typed.
  std::optional<std::string> save(const DestinationForm& form);
  // Replaces the saved destination of that id in its place; nothing happens for an unknown id.
  std::optional<std::string> update(const SavedDestination& destination);
  // Keeps the key under the id (any id: it is not looked up in the list).
  std::optional<std::string> replaceKey(const std::string& id, const std::string& key);
  // Tries a saved destination with its stored key, or the form's destination with the typed key
  // (the stored one when none was typed); `said` gets the sentence to show, at once when there
  // is nothing to try. Nothing is stored.
  void test(const std::string& id, Said said);
  void test(const DestinationForm& form, Said said);

  // --- The service -----------------------------------------------------------------------------
  // One upload measurement at a time: a call while one runs only runs `done`.
  void checkInternet(std::function<void()> done = {});
  // Goes live to the chosen destinations (unknown ones and those that cannot be streamed to
  // left out), each at the offered size, capped at 1080p unless `above1080`. The runner's
  // refusal sentence, or none when the service went live.
  std::optional<std::string> goLive(const std::string& name, bool record,
                                    const std::set<std::string>& ids, bool above1080,
                                    bool privateTest);
  std::optional<std::string> goLiveAtOnce(const std::string& name, bool record,
                                          const std::set<std::string>& ids, bool above1080) {
    return goLive(name, record, ids, above1080, false);
  }
  // Closes the run and opens the next one, the stream staying up; nothing when none is open.
  void nextService(const std::string& name);
  void nextServiceAtOnce(const std::string& name) {
    if (isLive()) nextService(name);
  }
  // Ends the service; `done` runs once the recorder and the stream output have stopped (at
  // once when nothing was live).
  void end(std::function<void()> done = {});

 private:
  using Self = std::shared_ptr<ServiceSession*>;
  using Weak = std::weak_ptr<ServiceSession*>;

  const SavedDestination* find(const std::string& id) const;
  // The chosen destinations that can be streamed to, in saved order.
  std::vector<OutputKit::StreamService> services(const std::set<std::string>& ids) const;
  // Saves the list, then shows it and hands its services to the runner; the sentence of a
  // save that failed, the list left as it was.
  std::optional<std::string> keep(std::vector<SavedDestination> list);
  void handToRunner();
  // Probes the service with only that key (or none) and tells the sentence on the main queue.
  void probe(const OutputKit::StreamService& service, const std::optional<std::string>& key,
             Said said);

  StreamEngine::ServiceRunner& runner_;
  SetupStore::Defaults& defaults_;
  const SecretStore keys_;
  Platform::MainQueue& main_;
  const Recorder record_;
  Platform::Observable<std::vector<SavedDestination>> destinations_{{}};
  Platform::Observable<std::optional<std::int64_t>> upload_{std::nullopt};
  Platform::Observable<bool> checkingInternet_{false};
  // Waits for the connection tests' answers.
  ProbeWaits tests_;
  const Self self_;
};

}  // namespace Studio
