// The session's making, its readings and the upload check.
#include "Studio/Session/ServiceSession.h"

#include <utility>

#include "Studio/Session/Destinations.h"
#include "Telemetry/Client/Telemetry.h"

namespace Studio {

// The list is loaded before the body runs, so handToRunner() finds it filled and the runner knows
// the destinations from the start. `self_` holds a pointer to the session without owning it: weak
// copies of it expire when the session is destroyed, which is how late callbacks notice.
ServiceSession::ServiceSession(StreamEngine::ServiceRunner& runner, SetupStore::Defaults& defaults,
                               SecretStore keys, Platform::MainQueue& main, Recorder record)
    : measureUpload([](OutputKit::UploadCheck::Completion done) {
        OutputKit::UploadCheck::measure(std::move(done));
      }),
      runner_(runner),
      defaults_(defaults),
      keys_(std::move(keys)),
      main_(main),
      record_(std::move(record)),
      destinations_(Destinations::load(defaults)),
      tests_(main),
      self_(std::make_shared<ServiceSession*>(this)) {
  handToRunner();
}

// The tests still waiting are not waited for; what they answer then finds no session.
ServiceSession::~ServiceSession() = default;

ServiceSession::Recorder ServiceSession::sharedTelemetry() {
  return [](const Telemetry::TelemetryEvent& event) { Telemetry::Telemetry::shared().record(event); };
}

std::optional<double> ServiceSession::liveSeconds(Platform::Date at) const {
  if (!runner_.run()) return std::nullopt;
  // A run opened at 10:00:00 and read at 10:01:30 gives 90.
  return at.seconds(runner_.run()->opened);
}

std::optional<double> ServiceSession::recordingSeconds() const {
  if (!runner_.recorder()) return std::nullopt;
  return runner_.recorder()->status().seconds;
}

std::optional<std::string> ServiceSession::recordingProblem() const {
  if (!runner_.recorder()) return std::nullopt;
  return runner_.recorder()->status().problem;
}

std::map<std::string, OutputKit::DestinationStatus> ServiceSession::streamStates() const {
  std::map<std::string, OutputKit::DestinationStatus> states;
  if (!runner_.streamOutput()) return states;
  for (OutputKit::DestinationStatus& row : runner_.streamOutput()->status().destinations) {
    // The id is copied out first because the row itself is moved into the map in the same call,
    // and its own id must not serve as the key while that happens.
    std::string id = row.id;
    states.insert_or_assign(std::move(id), std::move(row));
  }
  return states;
}

DestinationStatus ServiceSession::status(const SavedDestination& destination) const {
  std::map<std::string, OutputKit::DestinationStatus> states = streamStates();
  const auto found = states.find(destination.id);
  if (found == states.end()) return DestinationStatus::of(std::nullopt);
  return DestinationStatus::of(std::move(found->second));
}

bool ServiceSession::hasKey(const SavedDestination& destination) const {
  return keys_.read(destination.id).has_value();
}

void ServiceSession::checkInternet(std::function<void()> done) {
  if (checkingInternet_.get()) {
    if (done) done();
    return;
  }
  // Set before the measurement starts, so a second call made meanwhile takes the early return
  // above and starts no other measurement.
  checkingInternet_.set(true);
  // The answer may come on any thread, so the callback captures the queue directly and does not
  // reach through the session to find it.
  measureUpload([weak = Weak(self_), &main = main_,
                 done = std::move(done)](std::optional<std::int64_t> speed) mutable {
    main.async([weak, speed, done = std::move(done)] {
      // Locked here, on the main queue, and not in the outer callback: the lock keeps only the
      // pointer's holder alive, not the session, so check and use must share the queue the session
      // lives on.
      if (const Self self = weak.lock()) {
        (*self)->upload_.set(speed);
        (*self)->checkingInternet_.set(false);
        // Runs after both values are set, so `done` sees the new speed and an idle check.
        if (done) done();
      }
    });
  });
}

}  // namespace Studio
