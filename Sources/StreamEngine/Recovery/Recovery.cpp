/*
 * Turns the entry an interrupted service left behind into an offer, and the offer into a running
 * service that the journal follows again. The constructor reads the entry into found_, prepare
 * makes the offer ready, offer judges range and age afresh at each call, and carryOn uses the
 * entry up and builds a Running from what really restarted. running_ is the value known to be
 * written, handed_ the one last given to the journal, and ends_ tells which service a pending
 * write belongs to. Results from other queues return through main_ before they touch these
 * members.
 */
#include "StreamEngine/Recovery/Recovery.h"

#include <algorithm>
#include <utility>

#include "OutputKit/Recorder/Repair.h"
#include "SupportKit/AppVersion.h"
#include "SupportKit/Words.h"

namespace StreamEngine {

namespace {

// The folder's path when it is an absolute file URL: only such a folder is repaired.
std::optional<std::filesystem::path> folderPath(const std::optional<Platform::Url>& folder) {
  if (!folder) return std::nullopt;
  std::optional<std::filesystem::path> path = folder->filePath();
  if (!path || !path->is_absolute()) return std::nullopt;
  return path;
}

}  // namespace

Recovery::Recovery(SupportKit::CrashJournal& journal, Clock now, Platform::MainQueue& main,
                   Repairing repair)
    : journal_(journal), now_(std::move(now)), main_(main), repair_(std::move(repair)) {
  found_ = journal_.unfinished(offeredFor, now_());
  // Without a recording or a folder there is nothing to repair, so the offer is ready from the
  // start.
  repaired_ = !found_ || !found_->recording || !found_->folder;
}

Recovery::~Recovery() = default;

void Recovery::repairRecordings(const std::filesystem::path& folder) {
  (void)OutputKit::Repair::all(folder);
}

void Recovery::prepare(std::function<void()> done) {
  // note or dismiss may have cleared found_ since construction, and the folder is read from it
  // further down.
  if (!found_ || !found_->folder) repaired_ = true;
  if (repaired_) {
    done();
    return;
  }
  waiting_.push_back(std::move(done));
  // Callers that arrive during a repair only join the list, so one repair answers them all.
  if (repairing_) return;
  repairing_ = true;
  const std::optional<std::filesystem::path> folder = folderPath(found_->folder);
  // The repair works on copies and never touches this object. self_ holds only a pointer, so
  // locking it does not keep the object alive; the lock is therefore taken on the main queue,
  // right where the pointer is used.
  repairs_.async([weak = std::weak_ptr<Recovery*>(self_), &main = main_, repair = repair_, folder] {
    if (folder) repair(*folder);
    main.async([weak] {
      if (const auto self = weak.lock()) (*self)->repaired();
    });
  });
}

void Recovery::repaired() {
  repaired_ = true;
  repairing_ = false;
  // Emptied before the calls, so that a completion that calls back in does not change the list
  // being walked.
  std::vector<std::function<void()>> waiting = std::exchange(waiting_, {});
  for (const std::function<void()>& done : waiting) done();
}

std::optional<Recovery::Offer> Recovery::offer() const {
  if (!found_ || !Offer::carriesOn(*found_)) return std::nullopt;
  // An entry exactly 604'800 seconds old has lapsed, while one exactly 43'200 seconds old is
  // already stale.
  if (!(now_() < found_->time.advanced(offeredFor))) return std::nullopt;
  const bool stale = now_() >= found_->time.advanced(staleAfter);
  return Offer{*found_, repaired_, stale};
}

SupportKit::CrashJournal::Entry Recovery::entryFor(const Running& running) const {
  SupportKit::CrashJournal::Entry entry;
  entry.run = running.run;
  entry.scene = running.scene;
  entry.recording = running.part.has_value();
  // Filled in step with the names, because the offer later pairs ids and names by position.
  std::vector<std::string> ids;
  for (const Destination& destination : running.destinations) {
    entry.destinations.push_back(destination.name);
    ids.push_back(destination.id);
  }
  entry.time = now_();
  entry.name = running.name;
  entry.part = running.part;
  entry.folder = running.folder;
  entry.destinationIDs = std::move(ids);
  entry.canvas = running.canvas;
  entry.ceilings = running.ceilings;
  entry.held = running.held;
  entry.next = running.next;
  if (crashes_ > 0) entry.crashes = crashes_;
  entry.app = SupportKit::AppVersion::running().number();
  return entry;
}

void Recovery::note(const Running& running) {
  found_.reset();
  if (handed_ == running) return;
  // Set before the outcome is known, so the same value noted again during the write is not handed
  // over twice.
  handed_ = running;
  journal_.hand(entryFor(running), [weak = std::weak_ptr<Recovery*>(self_), &main = main_,
                                    running, ends = ends_](const Platform::Expected<void>& outcome) {
    main.async([weak, running, ends, outcome] {
      const auto self = weak.lock();
      // With ends_ at 0 when handed over and 1 after ended, the outcome is dropped and cannot pass
      // for one of the next service.
      if (self && (*self)->ends_ == ends) (*self)->wrote(running, outcome);
    });
  });
}

void Recovery::wrote(const Running& running, const Platform::Expected<void>& outcome) {
  // A write of an older value, told after a newer one was handed over, changes nothing here.
  if (handed_ == running) {
    if (outcome) {
      running_ = running;
    } else {
      handed_.reset();  // so that the next note hands it over again
    }
  }
  if (written) written(outcome);
}

Platform::Expected<void> Recovery::noteNow(const Running& running) {
  found_.reset();
  // A failure leaves running_ and handed_ as they were, so neither claims a value that was not
  // written.
  if (auto outcome = journal_.write(entryFor(running)); !outcome) return outcome;
  running_ = running;
  handed_ = running;
  return {};
}

void Recovery::ended() {
  ++ends_;
  running_.reset();
  handed_.reset();
  crashes_ = 0;
  journal_.end();
}

void Recovery::dismiss() {
  found_.reset();
  // The journal now belongs to a running service and must stay.
  if (handed_) return;
  crashes_ = 0;
  journal_.end();
}

std::vector<std::string> Recovery::carryOn(const Resume& resume) {
  const std::optional<Offer> offered = offer();
  if (!offered) {
    return {carriedOn_ ? "The service is already carried on."
                       : "The service can no longer be carried on. Start it again."};
  }
  if (!offered->ready) {
    return {
        "The last recording is still being checked. Press Carry on the service again in a "
        "moment."};
  }
  const SupportKit::CrashJournal::Entry& entry = offered->entry;
  // entry refers to the local copy in offered, so it outlives this reset. From here on a second
  // call finds no offer.
  found_.reset();
  carriedOn_ = true;
  // Set before noteNow, which writes it into the new entry: one without a count gives 1, one with
  // 2 gives 3.
  crashes_ = offered->closings();

  std::vector<std::string> sentences;
  if (entry.scene && resume.retake) resume.retake(*entry.scene);

  const std::string name = entry.name.value_or(entry.run);
  std::optional<std::int64_t> part = offered->nextPart();
  if (part) {
    if (auto recorded = resume.record(name, *part, entry.folder); !recorded) {
      sentences.push_back(recorded.error().sentence);
      // A recording that did not start must not be journalled as running; the streams are still
      // tried.
      part.reset();
    }
  }

  std::vector<Destination> streamed;
  const std::vector<Destination> remembered = offered->destinations();
  if (!remembered.empty()) {
    if (auto started = resume.stream(remembered); !started) {
      sentences.push_back(started.error().sentence);
    } else {
      std::vector<std::string> missing;
      for (const Destination& destination : remembered) {
        const bool isStarted =
            std::find(started->begin(), started->end(), destination.id) != started->end();
        if (isStarted) {
          streamed.push_back(destination);
        } else {
          missing.push_back(destination.name);
        }
      }
      if (!missing.empty()) {
        sentences.push_back(SupportKit::Words::list(missing) +
                            " could not be found. Choose where to stream and press Stream: the "
                            "service carries on meanwhile.");
      }
    }
  }

  // Nothing restarted, so the journal is removed instead of describing a service that does not
  // run.
  if (!part && streamed.empty()) {
    journal_.end();
    return sentences;
  }
  Running running{entry.run,
                  name,
                  entry.scene,
                  part,
                  entry.folder,
                  std::move(streamed),
                  entry.canvas,
                  entry.ceilings.value_or(std::map<std::string, std::int64_t>{}),
                  entry.held.value_or(false),
                  entry.next};
  if (auto noted = noteNow(running); !noted) {
    sentences.push_back("The service carries on, but it could not be noted for another crash. (" +
                        noted.error().sentence + ")");
  }
  return sentences;
}

}  // namespace StreamEngine
