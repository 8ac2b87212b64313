/*
 * Leads the operator from choosing a recording through trimming and checking to sending it. The
 * flow keeps the step and the choice, the sender keeps the marked range and the upload, and
 * screen() works out from both what to show. Opening or refreshing asks the precheck, fingerprints
 * the recordings one after another and looks them up, so that sermons sent earlier are recognised.
 * Callbacks hold the flow weakly; those of the precheck, the suggestion and the wait before
 * sending also compare their answer with the present state, since the operator may have moved on.
 */
#include "Studio/After/ClipsFlow.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "Pellora/WebAddress.h"

namespace Studio {

namespace fs = std::filesystem;
using BrevaneWeb::Problem;
using Pellora::SentSermon;
using Case = ClipsScreen::Case;

namespace {

const char* const alreadySentPart = "This part was already sent. Mark a different part.";

// Runs `done` once both halves have ended.
std::function<void()> joined(int count, std::function<void()> done) {
  // The count is shared because copying a std::function copies its target. With 2, the first call
  // leaves 1 and the second reaches 0 and runs `done`; with a plain int each copy would stop at 1.
  // The count isn't atomic, so the calls must not come from two threads at once.
  auto left = std::make_shared<int>(count);
  return [left, done = std::move(done)] {
    if (--*left == 0 && done) done();
  };
}

// Callers may pass no callback, and calling an empty std::function throws.
void tell(const ClipsFlow::Done& done) {
  if (done) done();
}

}  // namespace

std::shared_ptr<ClipsFlow> ClipsFlow::make(Platform::MainQueue& main,
                                           std::shared_ptr<SermonSender> sender,
                                           std::shared_ptr<AfterBoard> board,
                                           std::optional<Outside> outside) {
  // Built before the sender is moved into the new flow, because the default is made from that same
  // pointer.
  Outside used = outside ? std::move(*outside) : Outside::of(main, sender);
  return std::shared_ptr<ClipsFlow>(
      new ClipsFlow(main, std::move(sender), std::move(board), std::move(used)));
}

ClipsFlow::ClipsFlow(Platform::MainQueue& main, std::shared_ptr<SermonSender> sender,
                     std::shared_ptr<AfterBoard> board, Outside outside)
    : main_(main),
      sender_(std::move(sender)),
      board_(std::move(board)),
      outside_(std::move(outside)) {}

ClipsFlow::~ClipsFlow() { waitingLook_.cancel(); }

// Gives different spellings of one file the same key: without links, "/a/b/../c.wav" becomes
// "/a/c.wav". Links are resolved as far as the path exists; if that fails, the path is only tidied
// as text. Fingerprints are stored under this key, so look them up with it too.
std::string ClipsFlow::keyOf(const fs::path& file) {
  std::error_code error;
  fs::path resolved = fs::weakly_canonical(file, error);
  if (error) resolved = file.lexically_normal();
  return resolved.string();
}

// Sign-in is tested first and so wins over a "forbidden" code. The church name stays empty here;
// named() fills it in.
ClipsTrouble ClipsFlow::troubleOf(const Problem& problem) {
  if (problem.kind == Problem::Kind::signIn) return ClipsTrouble::of(ClipsTrouble::Case::signIn);
  if (problem.code == "forbidden") return ClipsTrouble::notAllowed("");
  return ClipsTrouble::failed(problem.message);
}

bool ClipsFlow::overlaps(double lower, double upper, const SentSermon& sermon) {
  return sermon.covers(lower, upper);
}

// Takes the church's name from the precheck's answer, else from the sender's list, else uses
// general words. Other troubles pass through unchanged.
ClipsTrouble ClipsFlow::named(ClipsTrouble trouble) const {
  if (trouble.which != ClipsTrouble::Case::notAllowed) return trouble;
  if (const auto& answer = precheck.get()) return ClipsTrouble::notAllowed(answer->churchName);
  const auto church = sender_->churchID.get();
  if (church) {
    for (const auto& each : sender_->churches()) {
      if (each.id == *church) return ClipsTrouble::notAllowed(each.name);
    }
  }
  return ClipsTrouble::notAllowed("your church");
}

// The first test that matches decides, so the order is the precedence: a running or finished
// upload, then a pending one, then troubles, then the step. Moving a test changes which state
// hides another.
ClipsScreen ClipsFlow::screen() const {
  const auto& phase = sender_->phase.get();
  if (sender_->isBusy()) return ClipsScreen::of(Case::sending);
  if (phase.which == SermonSender::Phase::Case::sent) return ClipsScreen::done(phase.sermonID);
  const auto& problem = sender_->problem.get();
  if (sender_->pending.get()) {
    // Only an upload sent or resumed from this flow can show its sign-in or permission trouble.
    // Its other problems show as stopped, and a pending upload not taken up here shows as
    // interrupted, whatever its problem.
    if (sentHere_.get() && problem) {
      const auto found = troubleOf(*problem);
      if (found.which == ClipsTrouble::Case::signIn ||
          found.which == ClipsTrouble::Case::notAllowed) {
        return ClipsScreen::troubled(named(found));
      }
    }
    return ClipsScreen::of(sentHere_.get() ? Case::stopped : Case::interrupted);
  }
  const auto step = step_.get();
  if (!step) return ClipsScreen::of(Case::welcome);
  if (unconfirmed_.get()) {
    return ClipsScreen::troubled(ClipsTrouble::of(ClipsTrouble::Case::emailUnconfirmed));
  }
  if (const auto& found = trouble_.get()) return ClipsScreen::troubled(*found);
  if (problem) {
    // A problem while no length is known and nothing was sent from here means that the recording
    // could not be read. Written as !(x > 0), the test also holds for a length that is not a
    // number.
    if (!(sender_->range.get().duration() > 0) && !sentHere_.get()) {
      return ClipsScreen::troubled(ClipsTrouble::of(ClipsTrouble::Case::unreadable));
    }
    return ClipsScreen::troubled(named(troubleOf(*problem)));
  }
  if (const auto& answer = precheck.get();
      answer && answer->state() == Pellora::Precheck::State::notAllowed) {
    return ClipsScreen::troubled(named(ClipsTrouble::notAllowed("")));
  }
  // Sending another part, or sending again anyway, sets again_ to another value; otherwise this
  // screen would keep covering the trim and check steps.
  if (again_.get() == Again::no) {
    if (const auto& file = selected.get()) {
      if (const auto earlier = sent(*file); !earlier.empty()) {
        return ClipsScreen::alreadySent(earlier.front());
      }
    }
  }
  switch (*step) {
    case ClipsStep::trim: return ClipsScreen::of(Case::trim);
    case ClipsStep::check: return ClipsScreen::of(Case::check);
    case ClipsStep::choose:
    case ClipsStep::sending: return ClipsScreen::of(Case::choose);
  }
  return ClipsScreen::of(Case::choose);
}

// Follows the screen rather than step_, so an upload counts as the sending step although step_
// still holds an earlier one. A trouble belongs to sending once something was sent from here, else
// to the stored step.
std::optional<ClipsStep> ClipsFlow::currentStep() const {
  switch (screen().which) {
    case Case::welcome:
    case Case::done:
    case Case::interrupted: return std::nullopt;
    case Case::choose:
    case Case::alreadySent: return ClipsStep::choose;
    case Case::trim: return ClipsStep::trim;
    case Case::check: return ClipsStep::check;
    case Case::sending:
    case Case::stopped: return ClipsStep::sending;
    case Case::trouble: return sentHere_.get() ? ClipsStep::sending : step_.get();
  }
  return std::nullopt;
}

// Opening, checking and matching.

void ClipsFlow::adoptChurch() {
  // Loaded first, so that the church compared below is the one the sender holds afterwards. A
  // changed church drops the answer and troubles of the former one; the same church keeps them.
  sender_->load();
  const auto church = sender_->churchID.get();
  if (church_ == church) return;
  church_ = church;
  precheck.set(std::nullopt);
  trouble_.set(std::nullopt);
  unconfirmed_.set(false);
}

void ClipsFlow::check(Done done) {
  const auto church = sender_->churchID.get();
  if (!church) return tell(done);
  // An answer counts only if no later check has begun and the church is still the same. If checks
  // 1 and 2 are both out, answer 1 finds checks_ at 2 and changes nothing, but its `done` still
  // runs, so a caller waiting on it goes on.
  const std::uint64_t number = ++checks_;
  outside_.precheck(*church, [weak = weak(), number, church, done](auto result) {
    const auto self = weak.lock();
    if (!self) return;
    if (self->checks_ == number && self->sender_->churchID.get() == church) {
      if (result) {
        self->precheck.set(*result);
        self->offline.set(false);
        self->unconfirmed_.set(false);
      } else if (const auto* problem = BrevaneWeb::problemIn(result.error())) {
        // Other problems clear the offline mark. The precheck's earlier answer is kept through
        // failures, except when the email is unconfirmed.
        self->offline.set(*problem == Problem::offline);
        if (problem->code == "email_unconfirmed") {
          self->precheck.set(std::nullopt);
          self->unconfirmed_.set(true);
        }
        // Without a step the welcome screen shows, so a sign-in trouble is not stored for it.
        if (problem->kind == Problem::Kind::signIn && self->step_.get()) {
          self->trouble_.set(ClipsTrouble::of(ClipsTrouble::Case::signIn));
        }
      }
    }
    tell(done);
  });
}

// The precheck and the board's scan run side by side; fingerprinting waits for both, since it
// needs the scanned list. Only the first opening may move the step to choosing: at once if sent
// sermons are already known, or after the lookup if the operator has not taken a step meanwhile.
void ClipsFlow::open(Done done) {
  adoptChurch();
  const bool first = !opened_;
  opened_ = true;
  if (first && !sentSermons().empty()) step_.set(ClipsStep::choose);
  auto matched = [weak = weak(), first, done] {
    const auto flow = weak.lock();
    if (!flow) return;
    flow->fingerprint(flow->recordings(), 0, [weak, first, done] {
      const auto printed = weak.lock();
      if (!printed) return;
      printed->lookUp(printed->recordings(), [weak, first, done] {
        const auto self = weak.lock();
        if (!self) return;
        if (first && !self->step_.get() && !self->sentSermons().empty()) {
          self->step_.set(ClipsStep::choose);
        }
        tell(done);
      });
    });
  };
  auto both = joined(2, std::move(matched));
  check(both);
  board_->refresh(both);
}

// Unlike open(), this does not scan the folders again; it works with the services the board
// already lists.
void ClipsFlow::refresh(Done done) {
  adoptChurch();
  check([weak = weak(), done] {
    const auto flow = weak.lock();
    if (!flow) return;
    flow->fingerprint(flow->recordings(), 0, [weak, done] {
      const auto self = weak.lock();
      if (!self) return;
      self->lookUp(self->recordings(), done);
    });
  });
}

std::vector<fs::path> ClipsFlow::recordings() const {
  std::vector<fs::path> files;
  for (const auto& service : board_->services.get()) {
    for (const auto& part : service.parts) {
      // A file still being written is left out: its content changes, and a fingerprint once stored
      // is not taken again.
      if (!part.isRecordingNow) files.push_back(part.url);
    }
  }
  // The chosen file may be in the list twice. That does no harm, because fingerprint() skips known
  // files and lookUp() drops duplicates.
  if (const auto& file = selected.get()) files.push_back(*file);
  return files;
}

// Handles one file per call and goes on from its own callback, so two files of one list are never
// read at the same time. A file without a result is passed over and stays unknown, so a later call
// tries it again.
void ClipsFlow::fingerprint(std::vector<fs::path> files, std::size_t next, Done done) {
  while (next < files.size() && fingerprints_.get().contains(keyOf(files[next]))) ++next;
  if (next >= files.size()) return tell(done);
  // A copy, because the call below moves `files` into its callback.
  const fs::path file = files[next];
  outside_.fingerprint(file, [weak = weak(), files = std::move(files), next, done,
                              key = keyOf(file)](std::optional<std::string> found) mutable {
    const auto self = weak.lock();
    if (!self) return;
    if (found) {
      auto known = self->fingerprints_.get();
      known[key] = *found;
      self->fingerprints_.set(std::move(known));
    }
    self->fingerprint(std::move(files), next + 1, std::move(done));
  });
}

std::optional<std::string> ClipsFlow::fingerprintOf(const fs::path& file) const {
  const auto& known = fingerprints_.get();
  const auto found = known.find(keyOf(file));
  if (found == known.end()) return std::nullopt;
  return found->second;
}

// Asks about each distinct fingerprint once, up to the service's limit; those beyond it are not
// asked in this call. Returns false, with `done` already run, when there is no church or no known
// fingerprint.
bool ClipsFlow::lookUp(const std::vector<fs::path>& files, Done done) {
  const auto church = sender_->churchID.get();
  std::vector<std::string> asked;
  if (church) {
    for (const auto& file : files) {
      const auto found = fingerprintOf(file);
      if (found && std::find(asked.begin(), asked.end(), *found) == asked.end()) {
        asked.push_back(*found);
      }
    }
  }
  if (asked.size() > Pellora::PelloraAPI::mostFingerprints) {
    asked.resize(Pellora::PelloraAPI::mostFingerprints);
  }
  if (asked.empty()) {
    tell(done);
    return false;
  }
  std::vector<std::string> keys;
  for (const auto& each : asked) {
    keys.push_back(*church + each);
    // Counts the open questions for each church and fingerprint, since lookups can overlap. If a
    // refresh and a choice both ask about one file, the count is 2; the first answer leaves 1, and
    // only the second removes the key.
    ++asking_[keys.back()];
  }
  // Taken before the request goes out, so that the merge is given the moment of asking and not
  // that of the answer.
  const Platform::Date askedAt = Platform::Date::now();
  outside_.sent(*church, asked,
                [weak = weak(), church = *church, asked, keys, askedAt, done](auto result) {
                  const auto self = weak.lock();
                  if (!self) return;
                  if (result) {
                    // Uses the church that was asked about, so an answer arriving after a change
                    // of church is still filed under the right one.
                    self->sender_->marks().merge(*result, asked, askedAt, church);
                    self->answered_.insert(keys.begin(), keys.end());
                    self->marked_.set(self->marked_.get() + 1);
                  }
                  // Lowered after a failure as well; otherwise send() would wait for this key
                  // until its deadline.
                  for (const auto& key : keys) {
                    if (auto found = self->asking_.find(key); found != self->asking_.end()) {
                      if (--found->second <= 0) self->asking_.erase(found);
                    }
                  }
                  tell(done);
                });
  return true;
}

std::vector<SentSermon> ClipsFlow::sentSermons() const {
  (void)marked_.get();
  (void)sender_->phase.get();
  const auto church = sender_->churchID.get();
  if (!church) return {};
  return sender_->marks().sermons(*church);
}

// An empty result means that nothing is known to be sent; a file not yet fingerprinted gives the
// same.
std::vector<SentSermon> ClipsFlow::sent(const fs::path& file) const {
  const auto found = fingerprintOf(file);
  if (!found) return {};
  std::vector<SentSermon> sermons;
  for (auto& each : sentSermons()) {
    if (each.fingerprint == *found) sermons.push_back(std::move(each));
  }
  return sermons;
}

std::vector<SentSermon> ClipsFlow::sent(const RecordedService& service) const {
  std::vector<SentSermon> sermons;
  for (const auto& part : service.parts) {
    auto more = sent(part.url);
    sermons.insert(sermons.end(), more.begin(), more.end());
  }
  // Newest first; sermons with the same time keep the order of the service's parts.
  std::stable_sort(sermons.begin(), sermons.end(),
                   [](const SentSermon& a, const SentSermon& b) { return a.sentAt > b.sentAt; });
  return sermons;
}

bool ClipsFlow::canMakeClips(const RecordedService& service) const {
  return !service.isRecordingNow() && sent(service).empty() && !senderBusy() &&
         !sender_->pending.get();
}

// Picks the longest part, counting an unmeasured one as 0. Only a longer part replaces the best so
// far, so lengths of 600, 2400 and 2400 give the second part, and with nothing measured the first
// part is taken.
std::optional<fs::path> ClipsFlow::part(const RecordedService& service) const {
  if (service.parts.empty()) return std::nullopt;
  const auto& lengths = board_->lengths.get();
  auto lengthOf = [&lengths](const RecordedPart& part) {
    const auto found = lengths.find(part.url);
    return found == lengths.end() ? 0.0 : found->second;
  };
  const RecordedPart* best = &service.parts.front();
  for (const auto& each : service.parts) {
    if (lengthOf(each) > lengthOf(*best)) best = &each;
  }
  return best->url;
}

std::optional<RecordedPart> ClipsFlow::partAt(const fs::path& file) const {
  const std::string key = keyOf(file);
  for (const auto& service : board_->services.get()) {
    for (const auto& each : service.parts) {
      if (keyOf(each.url) == key) return each;
    }
  }
  return std::nullopt;
}

// Choosing, trimming and sending.

void ClipsFlow::stopWaiting() {
  waitingLook_.cancel();
  // A look that still arrives carries its own number, no longer matches and does nothing.
  waiting_ = 0;
  isWaiting.set(false);
}

// Clears the choice and all that hangs on it, but leaves step_ to the caller. A busy sender is not
// touched, so its upload goes on.
void ClipsFlow::restart() {
  stopWaiting();
  isMatching.set(false);
  if (!senderBusy()) sender_->chooseAnother();
  selected.set(std::nullopt);
  again_.set(Again::no);
  trouble_.set(std::nullopt);
  suggestion.set(std::nullopt);
  confirmingAgain.set(std::nullopt);
  sentHere_.set(false);
}

void ClipsFlow::start(std::optional<fs::path> recording, Done done) {
  if (senderBusy()) return tell(done);
  adoptChurch();
  restart();
  step_.set(ClipsStep::choose);
  if (!recording) return refresh(std::move(done));
  check({});
  // next() moves on to trimming only if the choosing screen is showing, so a recording in progress
  // or one known to be sent stops here.
  choose(*recording, Again::no, [weak = weak(), done] {
    if (const auto self = weak.lock()) self->next(done);
  });
}

void ClipsFlow::select(const fs::path& recording, Done done) {
  choose(recording, Again::no, std::move(done));
}

void ClipsFlow::choose(const fs::path& recording, Again again, Done done) {
  if (senderBusy()) return tell(done);
  stopWaiting();
  selected.set(recording);
  again_.set(again);
  trouble_.set(std::nullopt);
  suggestion.set(std::nullopt);
  isMatching.set(false);
  sender_->problem.set(std::nullopt);
  // Refused before fingerprinting, as the file is still growing.
  if (const auto found = partAt(recording); found && found->isRecordingNow) {
    trouble_.set(ClipsTrouble::of(ClipsTrouble::Case::stillRecording));
    return tell(done);
  }
  isMatching.set(true);
  fingerprint({recording}, 0, [weak = weak(), recording, done] {
    const auto self = weak.lock();
    if (!self) return;
    // Hashing can take long, and the operator may have chosen another file by then. In that case
    // isMatching belongs to the newer choice and must stay as it is.
    if (self->selected.get() == recording) {
      self->isMatching.set(false);
      // The answer is not waited for here; send() waits for it if it is still open.
      self->lookUp({recording}, {});
    }
    tell(done);
  });
}

// Asks screen() and not step_, so a trouble or an already-sent notice lying over a step also
// blocks going on.
bool ClipsFlow::canContinue() const {
  switch (screen().which) {
    case Case::choose: return selected.get().has_value() && !isMatching.get();
    case Case::trim: return sender_->range.get().duration() > 0 && !trimProblem();
    default: return false;
  }
}

void ClipsFlow::next(Done done) {
  const auto which = screen().which;
  if (which == Case::choose && canContinue()) return trim(*selected.get(), std::move(done));
  if (which == Case::trim && canContinue()) step_.set(ClipsStep::check);
  tell(done);
}

// A range without length is not judged by its own rules, since nothing has been measured yet.
// Overlap with sent sermons matters only when another part is being sent; sending again anyway may
// repeat a stretch.
std::optional<std::string> ClipsFlow::trimProblem() const {
  const auto& marked = sender_->range.get();
  if (marked.duration() > 0) {
    if (auto own = marked.problem()) return own;
  }
  if (again_.get() == Again::anotherPart) {
    if (const auto& file = selected.get()) {
      for (const auto& sermon : sent(*file)) {
        if (overlaps(marked.start(), marked.end(), sermon)) return std::string(alreadySentPart);
      }
    }
  }
  return std::nullopt;
}

void ClipsFlow::trim(const fs::path& recording, Done done) {
  step_.set(ClipsStep::trim);
  // Coming back to the same recording keeps the marks already set; choosing it anew in the sender
  // would lose them.
  if (sender_->recording.get() == recording && sender_->range.get().duration() > 0) {
    return tell(done);
  }
  sender_->choose(recording);
  sender_->ready([weak = weak(), recording, done] {
    const auto flow = weak.lock();
    if (!flow) return;
    const double whole = flow->sender_->range.get().duration();
    if (flow->sender_->recording.get() != recording || !(whole > 0)) return tell(done);
    const auto found = flow->partAt(recording);
    // Only the first part of a listed service gets a suggestion. Other files keep the range they
    // have.
    if (!found || found->number != 1) return tell(done);
    const std::string key = keyOf(recording);
    std::optional<RecordedService> service;
    for (const auto& each : flow->board_->services.get()) {
      for (const auto& part : each.parts) {
        if (!service && keyOf(part.url) == key) service = each;
      }
    }
    if (!service) return tell(done);
    flow->outside_.suggest(*service, whole, [weak, recording, whole, done](auto range) {
      const auto self = weak.lock();
      if (!self) return;
      const auto& marked = self->sender_->range.get();
      // The suggestion must not overwrite the operator's marks. For a recording of 3600 seconds, 0
      // to 3600 counts as untouched; with the start moved to 300, the suggestion is dropped.
      const bool untouched =
          marked.duration() == whole && marked.start() == 0 && marked.end() == whole;
      if (self->step_.get() != ClipsStep::trim || self->sender_->recording.get() != recording ||
          !untouched || !range) {
        return tell(done);
      }
      // An overlapping suggestion would at once be reported by trimProblem(), so the range is left
      // whole instead.
      if (self->again_.get() == Again::anotherPart) {
        for (const auto& sermon : self->sent(recording)) {
          if (overlaps(range->lower, range->upper, sermon)) return tell(done);
        }
      }
      self->suggestion.set(*range);
      // Both ends are moved on a copy and set together, so nobody sees a range with only its start
      // changed.
      Pellora::TrimRange suggested = marked;
      suggested.setStart(range->lower);
      suggested.setEnd(range->upper);
      self->sender_->range.set(suggested);
      tell(done);
    });
  });
}

void ClipsFlow::useWholeRecording() {
  suggestion.set(std::nullopt);
  sender_->range.set(Pellora::TrimRange(sender_->range.get().duration()));
}

// The choice and the marks stay, so going forward again finds them in trim().
void ClipsFlow::back() {
  stopWaiting();
  trouble_.set(std::nullopt);
  step_.set(step_.get() == ClipsStep::check ? ClipsStep::trim : ClipsStep::choose);
}

void ClipsFlow::cancel() {
  restart();
  step_.set(std::nullopt);
}

// Waits if the lookup for this recording is open and none has succeeded before for this church,
// because its answer may show that the sermon was already sent. With no fingerprint or no open
// question, sending begins at once. A second press during the wait does nothing.
void ClipsFlow::send() {
  if (screen().which != Case::check || isWaiting.get()) return;
  if (const auto& file = selected.get()) {
    if (const auto found = fingerprintOf(*file)) {
      std::string key = sender_->churchID.get().value_or("") + *found;
      if (asking_.contains(key) && !answered_.contains(key)) {
        isWaiting.set(true);
        waiting_ = ++waits_;
        keepWaiting(std::move(key), outside_.awakeClock() + longestWait, waiting_);
        return;
      }
    }
  }
  begin();
}

// Looks again at each interval until the question is closed or the deadline passes. The deadline
// is handed on unchanged, so repeated looks cannot lengthen the wait.
void ClipsFlow::keepWaiting(std::string key, double deadline, std::uint64_t number) {
  waitingLook_ = main_.after(waitInterval, [weak = weak(), key = std::move(key), deadline,
                                            number]() mutable {
    const auto self = weak.lock();
    if (!self || self->waiting_ != number) return;
    if (self->asking_.contains(key) && self->outside_.awakeClock() < deadline) {
      return self->keepWaiting(std::move(key), deadline, number);
    }
    self->waiting_ = 0;
    self->isWaiting.set(false);
    // The answer may have turned the screen into the already-sent notice, and then nothing is
    // sent. After a timeout the check screen still stands and sending begins.
    if (self->screen().which == Case::check) self->begin();
  });
}

void ClipsFlow::begin() {
  // Set before sending, so that a problem raised at once shows as a stopped upload and not as an
  // interrupted one.
  sentHere_.set(true);
  sender_->send();
  checkAfterSending();
}

// Asks the precheck again only if the upload ended as sent; otherwise the answer held is kept.
void ClipsFlow::checkAfterSending() {
  sender_->finished([weak = weak()] {
    const auto self = weak.lock();
    if (self && self->sender_->phase.get().which == SermonSender::Phase::Case::sent) {
      self->check({});
    }
  });
}

// Carrying on, sending again and changing church.

void ClipsFlow::carryOn() {
  // From here on the pending upload counts as sent from this flow, so its problems show as stopped
  // or as a trouble.
  sentHere_.set(true);
  trouble_.set(std::nullopt);
  sender_->resume();
  checkAfterSending();
}

void ClipsFlow::discard() {
  sender_->discard();
  sentHere_.set(false);
  step_.set(ClipsStep::choose);
}

void ClipsFlow::dismissTrouble() {
  const auto& found = trouble_.get();
  // A file still being recorded or without a readable length cannot be used, so its choice goes
  // too; with other troubles the choice and marks stay. This is worked out before anything is
  // cleared, because `found` refers into trouble_.
  const bool dropChoice =
      (found && found->which == ClipsTrouble::Case::stillRecording) ||
      (!found && !(sender_->range.get().duration() > 0));
  if (dropChoice) {
    restart();
    step_.set(ClipsStep::choose);
  }
  trouble_.set(std::nullopt);
  sentHere_.set(false);
  sender_->problem.set(std::nullopt);
}

void ClipsFlow::another(Done done) {
  restart();
  step_.set(ClipsStep::choose);
  refresh(std::move(done));
}

void ClipsFlow::sendAnotherPart(Done done) {
  const auto file = selected.get();
  if (!file) return tell(done);
  // Set before trimming, so that the already-sent screen gives way and the overlap tests apply.
  again_.set(Again::anotherPart);
  trim(*file, std::move(done));
}

void ClipsFlow::sendAgain(Done done) {
  // Read before restart(), which clears it.
  const auto recording = confirmingAgain.get();
  if (!recording || senderBusy()) return tell(done);
  adoptChurch();
  restart();
  step_.set(ClipsStep::choose);
  check({});
  choose(*recording, Again::anyway, [weak = weak(), recording = *recording, done] {
    if (const auto self = weak.lock()) self->trim(recording, done);
  });
}

// A pending upload belongs to one church. Moving to another only records the wish here, and
// nothing changes until discardAndChange() confirms it.
void ClipsFlow::change(const std::string& church, Done done) {
  const auto& held = sender_->pending.get();
  if (held && held->churchID != church) {
    confirmingChurch.set(church);
    return tell(done);
  }
  move(church, std::move(done));
}

void ClipsFlow::move(const std::string& church, Done done) {
  stopWaiting();
  sender_->churchID.set(church);
  sender_->problem.set(std::nullopt);
  sentHere_.set(false);
  // refresh() notices the new church through adoptChurch(), which drops the former precheck and
  // troubles before asking again.
  refresh(std::move(done));
}

void ClipsFlow::discardAndChange(Done done) {
  const auto church = confirmingChurch.get();
  if (!church) return tell(done);
  confirmingChurch.set(std::nullopt);
  // Discarded before the move, so that the former church's upload is not still pending under the
  // new one.
  sender_->discard();
  move(*church, std::move(done));
}

Platform::Url ClipsFlow::confirmURL() const {
  return Pellora::WebAddress::appending(sender_->config().webURL, "rozuva/pellora");
}

Platform::Url ClipsFlow::sermonURL(const std::string& sermonID) const {
  return sender_->config().sermonPage(sermonID);
}

// Gives an address only once the precheck has said that an email will follow.
std::optional<std::string> ClipsFlow::emailTo() const {
  const auto& answer = precheck.get();
  if (!answer || !answer->emailWhenReady) return std::nullopt;
  return sender_->email();
}

}  // namespace Studio
