#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Platform/Observe/Observable.h"
#include "StreamEngine/Recovery/Recovery.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "Studio/Session/DateWriting.h"

namespace Studio {

// The studio's side of carrying a service on after the app stopped during it: keeps the
// runner's offer, words it for the carry-on view (headline, what Carry on does, what it brings
// back), carries on or starts fresh when the operator chooses, and afterwards keeps what came
// back for the banner. It changes the show only through the runner and its recovery.
//
// Main queue only. `runner` outlives the object.
class AfterCrash {
 public:
  using Offer = StreamEngine::Recovery::Offer;
  using Destination = StreamEngine::Recovery::Destination;

  // One row of what Carry on brings back; `id` is "live", "next", "recording", "stream" or
  // "size".
  struct Restore {
    std::string id;
    std::string label;
    std::string value;
    bool operator==(const Restore&) const = default;
  };

  // What the last carry-on brought back.
  struct Carried {
    // The part the recording continues as; none when no recording continues.
    std::optional<std::int64_t> part;
    // The remembered destinations the stream output had a link for right after carrying on,
    // in the offer's order.
    std::vector<Destination> destinations;
    // The runner's sentences from carrying on, in its order.
    std::vector<std::string> problems;
    bool operator==(const Carried&) const = default;
  };

  // Reads the recovery's offer at once; before the runner's launch there is none.
  explicit AfterCrash(StreamEngine::ServiceRunner& runner,
                      DateWriting writing = DateWriting::user());

  // --- Observed ------------------------------------------------------------------------------
  const std::optional<Offer>& offer() const { return offer_.get(); }
  const std::optional<Carried>& carried() const { return carried_.get(); }
  // Why the last carry-on did not reopen the service.
  const std::optional<std::string>& refused() const { return refused_.get(); }
  [[nodiscard]] Platform::Observation observeOffer(
      std::function<void(const std::optional<Offer>&)> observer) {
    return offer_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeCarried(
      std::function<void(const std::optional<Carried>&)> observer) {
    return carried_.observe(std::move(observer));
  }
  [[nodiscard]] Platform::Observation observeRefused(
      std::function<void(const std::optional<std::string>&)> observer) {
    return refused_.observe(std::move(observer));
  }

  // Reads the offer again from the recovery: after the runner's launch, the found service.
  void refresh();
  bool isOffered() const { return offer().has_value(); }
  // The interrupted recording is still being repaired.
  bool checking() const { return offer() && !offer()->ready; }

  // --- The carry-on view, worded from the offer at each reading -------------------------------
  std::string headline() const;
  // What Carry on will do.
  std::string detail() const;
  // The warning when the app has closed more than once during this service.
  std::optional<std::string> closings() const;
  std::vector<Restore> restores() const;
  // The note on the platforms, when the service streamed.
  std::optional<std::string> broadcastNote() const;

  // --- Choosing ----------------------------------------------------------------------------
  // The Carry on button.
  void press() { (void)carryOn(); }
  // Carries the service on through the runner; its sentences for the operator.
  std::vector<std::string> carryOn();
  // Declines the offer: the interrupted service is forgotten.
  void startFresh();
  // Closes the banner.
  void dismissCarried() { carried_.set(std::nullopt); }
  // The banner: the recording's part, the destinations back on air and those still
  // reconnecting, then the problems of carrying on.
  std::vector<std::string> carriedLines() const;

 private:
  // The name of the current show's first scene of that id; none when it is gone.
  std::optional<std::string> sceneName(const std::optional<std::string>& id) const;

  StreamEngine::ServiceRunner& runner_;
  const DateWriting writing_;
  Platform::Observable<std::optional<Offer>> offer_{std::nullopt};
  Platform::Observable<std::optional<Carried>> carried_{std::nullopt};
  Platform::Observable<std::optional<std::string>> refused_{std::nullopt};
};

}  // namespace Studio
