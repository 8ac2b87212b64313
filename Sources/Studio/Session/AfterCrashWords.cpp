// What the carry-on view says of the offer.
#include <string>

#include "Studio/Session/AfterCrash.h"
#include "SupportKit/Words.h"

namespace Studio {

namespace {

// An entry that does not say whether the show was held counts as not held.
bool isHeld(const AfterCrash::Offer& offer) { return offer.entry.held.value_or(false); }

// The picture height's everyday name; none for a height the app never uses.
std::optional<std::string> sizeName(std::int64_t height) {
  switch (height) {
    case 720:
      return "720p";
    case 1080:
      return "1080p";
    case 1440:
      return "2K";
    case 2160:
      return "4K";
    default:
      return std::nullopt;
  }
}

}  // namespace

// Looked up in the show as it stands now, so the name is the scene's current one, not one
// remembered from the interrupted service.
std::optional<std::string> AfterCrash::sceneName(const std::optional<std::string>& id) const {
  if (!id) return std::nullopt;
  const SceneCore::Scene* scene =
      runner_.controller().state().scenes.setup.scene(StreamBase::SceneID(*id));
  if (scene == nullptr) return std::nullopt;
  return scene->name;
}

std::string AfterCrash::headline() const {
  if (!offer()) return {};
  const Platform::Date time = offer()->entry.time;
  // The time alone would read as today's, so a stale offer names the day as well.
  if (!offer()->stale) {
    return "Tessary closed during the service at " + writing_.shortTime(time) + ".";
  }
  return "Tessary closed during the service on " + writing_.weekdayDayAndMonth(time) + " at " +
         writing_.shortTime(time) + ".";
}

std::string AfterCrash::detail() const {
  if (!offer()) return {};
  // Staleness is settled first: an old service gets the advice to start fresh whether or not it
  // streamed or recorded.
  if (offer()->stale) {
    return "From an earlier service. Start fresh unless that service is still going on.";
  }
  const bool streamed = !offer()->destinations().empty();
  if (offer()->entry.recording) {
    return streamed ? "Carry on to go back on air and keep recording."
                    : "Carry on to keep recording.";
  }
  return streamed ? "Carry on to go back on air." : "Carry on to open the service again.";
}

std::optional<std::string> AfterCrash::closings() const {
  if (!offer()) return std::nullopt;
  const std::int64_t times = offer()->closings();
  // A single closing is already told by the headline, so the warning starts at 2.
  if (times < 2) return std::nullopt;
  return "Tessary has closed " + std::to_string(times) +
         " times during this service. Every part recorded so far is kept. If it closes again, "
         "choose Start fresh and Go live.";
}

// The live, recording and stream rows are there for any offer; the next and size rows appear only
// when their value can be named.
std::vector<AfterCrash::Restore> AfterCrash::restores() const {
  if (!offer()) return {};
  const SupportKit::CrashJournalEntry& entry = offer()->entry;
  std::vector<Restore> rows;

  // No name means the entry had no scene or the show no longer has it, and the row then falls back
  // to the Holding slide. A held scene called "Welcome" reads "Welcome, held on the Holding
  // slide".
  const std::optional<std::string> live = sceneName(entry.scene);
  std::string liveValue;
  if (live) {
    liveValue = isHeld(*offer()) ? *live + ", held on the Holding slide" : *live;
  } else {
    liveValue = isHeld(*offer()) ? "The Holding slide, held" : "The Holding slide";
  }
  rows.push_back({"live", "Live", liveValue});

  if (const std::optional<std::string> next = sceneName(entry.next)) {
    rows.push_back({"next", "Next", *next});
  }

  // The next part is read only when the entry was recording; the dereference relies on the offer
  // having one in that case.
  rows.push_back({"recording", "Recording",
                  entry.recording ? "Continues as part " + std::to_string(*offer()->nextPart())
                                  : "Was not recording"});

  const std::vector<Destination> destinations = offer()->destinations();
  std::string stream = "Was not streaming";
  if (!destinations.empty()) {
    std::vector<std::string> names;
    for (const Destination& destination : destinations) names.push_back(destination.name);
    // One destination gives "same stream key", two or more give "same stream keys".
    stream = SupportKit::Words::list(names) + ", same stream " +
             (destinations.size() == 1 ? "key" : "keys");
  }
  rows.push_back({"stream", "Stream", stream});

  // The row is left out when the entry has no canvas height or one without an everyday name: 1440
  // shows "2K", 900 shows nothing.
  if (entry.canvas) {
    if (const std::optional<std::string> size = sizeName(*entry.canvas)) {
      rows.push_back({"size", "Picture size", *size});
    }
  }
  return rows;
}

std::optional<std::string> AfterCrash::broadcastNote() const {
  if (!offer() || offer()->destinations().empty()) return std::nullopt;
  return "Each platform decides whether this continues its broadcast or starts a new one on the "
         "same stream key.";
}

}  // namespace Studio
