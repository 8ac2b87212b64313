/*
 * Lets a test put a clip flow into a chosen state and answer by hand what the flow asks of the
 * outside. The rig builds an after board and a flow on the base rig's sender and manual main
 * queue, and gives the flow functions that write into the rig's own queues. Prechecks and look-ups
 * wait there, oldest first, until the test answers them; fingerprints and suggestions are answered
 * within the call unless a hold flag is set beforehand. Work for the board waits in a queue of its
 * own, so a test settles the rig before it checks what that work brings about. The peer skips all
 * this and writes the flow's state directly.
 */
#pragma once

#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SenderRig.h"
#include "Studio/After/AfterBoard.h"
#include "Studio/After/ClipsFlow.h"

namespace Studio {

// Sets the flow's own state directly, so that each rule of the screen can be shown alone.
struct ClipsFlowPeer {
  // A step of nullopt is a flow that has not started.
  static void step(ClipsFlow& flow, std::optional<ClipsStep> step) { flow.step_.set(step); }
  static void trouble(ClipsFlow& flow, std::optional<ClipsTrouble> trouble) {
    flow.trouble_.set(std::move(trouble));
  }
  static void unconfirmed(ClipsFlow& flow) { flow.unconfirmed_.set(true); }
  static void sentHere(ClipsFlow& flow) { flow.sentHere_.set(true); }
  // Both choices live in one value, so setting one replaces the other.
  static void anotherPart(ClipsFlow& flow) { flow.again_.set(ClipsFlow::Again::anotherPart); }
  static void anyway(ClipsFlow& flow) { flow.again_.set(ClipsFlow::Again::anyway); }
  static void fingerprint(ClipsFlow& flow, const std::filesystem::path& file, std::string print) {
    // The whole map is copied, changed and set again, so fingerprints of other files stay known.
    auto known = flow.fingerprints_.get();
    // The key has to come from the flow's own function, or the flow would not find the entry for
    // this file.
    known[ClipsFlow::keyOf(file)] = std::move(print);
    flow.fingerprints_.set(std::move(known));
  }
};

}  // namespace Studio

namespace ClipFlowTests {

// A clip flow over the sender rig and an after board of the test's folders, whose clip service,
// fingerprints and suggestions are scripted: the service's answers wait until the test gives
// them, fingerprints and suggestions come at once from the tables.
struct FlowRig : SenderRig {
  // This body runs before the members go and before the base rig drops its own two queues, so held
  // board work cannot keep the board alive past the rig.
  ~FlowRig() { boardWork->drop(); }

  // The arguments of a look-up arrive as references, so they are copied here to outlast the call.
  struct Asked {
    std::string church;
    std::vector<std::string> fingerprints;
  };

  // Declared before the board, whose setup copies this pointer while the board is being made.
  std::shared_ptr<HeldQueue> boardWork = std::make_shared<HeldQueue>();
  std::shared_ptr<Studio::AfterBoard> board = Studio::AfterBoard::make(main, [this] {
    Studio::AfterBoard::Setup setup;
    setup.recordings = folder / "Recordings";
    setup.logs = folder / "Logs";
    setup.inProgress = [] { return std::set<std::filesystem::path>{}; };
    // All three workers share one queue, so board work runs in the order it was handed over.
    setup.workers = {boardWork, boardWork, boardWork};
    setup.measure = [](const std::filesystem::path&) { return std::optional<double>(); };
    setup.timeZone = "America/New_York";
    return setup;
  }());
  std::deque<std::pair<std::string, Studio::ClipsFlow::Answer<Pellora::Precheck>>> prechecks;
  std::deque<std::pair<Asked, Studio::ClipsFlow::Answer<std::vector<Pellora::SentSermon>>>> lookUps;
  std::map<std::string, std::string> prints;  // by file name
  std::optional<Studio::SermonRange::Range> suggested;
  std::deque<std::function<void()>> suggestions;  // held until given
  bool holdSuggestions = false;
  std::deque<std::function<void()>> printing;  // held until given
  bool holdPrints = false;

  // Declared after the queues, tables and flags that its functions use, so they exist before the
  // flow can call, and the flow's pointer is released before they go.
  std::shared_ptr<Studio::ClipsFlow> flow = Studio::ClipsFlow::make(main, sender, board, outside());

  // The functions keep a pointer to the rig, so they may be called only while the rig lives.
  Studio::ClipsFlow::Outside outside() {
    Studio::ClipsFlow::Outside scripted;
    scripted.precheck = [this](const std::string& church, auto answer) {
      prechecks.emplace_back(church, std::move(answer));
    };
    scripted.sent = [this](const std::string& church, const std::vector<std::string>& asked,
                           auto answer) {
      lookUps.emplace_back(Asked{church, asked}, std::move(answer));
    };
    scripted.fingerprint = [this](const std::filesystem::path& file, auto answer) {
      // The table is read when the answer is given and not when it is asked for, so a test can
      // still change a held fingerprint. A file missing from the table answers nullopt.
      auto give = [this, file, answer] {
        const auto found = prints.find(file.filename().string());
        answer(found == prints.end() ? std::nullopt : std::optional<std::string>(found->second));
      };
      if (holdPrints) {
        printing.push_back(give);
      } else {
        give();
      }
    };
    scripted.suggest = [this](const Studio::RecordedService&, double, auto answer) {
      if (holdSuggestions) {
        suggestions.push_back([this, answer] { answer(suggested); });
      } else {
        answer(suggested);
      }
    };
    // The flow's clock is the manual queue's, so advancing that queue is what makes the
    // five-second wait in sending run out.
    scripted.awakeClock = [this] { return main.now().seconds(); };
    return scripted;
  }

  void settle() {
    // Board work is run one piece at a time, with the base rig settled in between, because each
    // piece may put new work on the other queues.
    do {
      SenderRig::settle();
    } while (boardWork->runOne());
    SenderRig::settle();
  }

  void answerPrecheck(BrevaneWeb::WebResult<Pellora::Precheck> answer) {
    // A failed assertion returns from this function only, and the test goes on without an answer
    // given.
    ASSERT_FALSE(prechecks.empty());
    auto [church, reply] = std::move(prechecks.front());
    // The request leaves the queue before the reply is called, as the reply may make the flow ask
    // again and add to the same queue.
    prechecks.pop_front();
    reply(std::move(answer));
  }
  void answerLookUp(BrevaneWeb::WebResult<std::vector<Pellora::SentSermon>> answer) {
    ASSERT_FALSE(lookUps.empty());
    auto reply = std::move(lookUps.front().second);
    lookUps.pop_front();
    reply(std::move(answer));
  }

  // A first part of a service on the board, its fingerprint known to the script; the sender
  // follows the signed-in church.
  std::filesystem::path firstPart(const std::string& name, const std::string& print) {
    auto made = service(name, {name + ".mp4"});
    // The service is added to those already listed, so a test can have several first parts at
    // once.
    auto listed = board->services.get();
    listed.push_back(made);
    board->services.set(listed);
    prints[name + ".mp4"] = print;
    sender->load();
    return made.parts.front().url;
  }

  static Pellora::Precheck ready(std::string name = "Grace", bool email = false) {
    return {"ready", std::move(name), true, email};
  }
  // The time makes up both ids as well as the date: 100 gives "video-100" and "sermon-100".
  // Sermons that must differ need different times. A start and end of nullopt mean that the
  // stretch sent is not known.
  static Pellora::SentSermon sermon(std::string print, std::optional<double> start = 40,
                                    std::optional<double> end = 250, double at = 100) {
    return {std::move(print), "video-" + std::to_string(static_cast<int>(at)),
            "sermon-" + std::to_string(static_cast<int>(at)), Platform::Date{at}, start, end,
            Pellora::SentSermon::Status::ready};
  }
  // The default church is the one the scripted identity has as its current one.
  void mark(const Pellora::SentSermon& sent, const std::string& church = "c1") {
    sender->marks().add(sent, church, now);
  }

  // A service of one or more parts, by file name, under the recordings folder.
  Studio::RecordedService service(const std::string& id, std::vector<std::string> parts,
                                  bool recordingNow = false) {
    Studio::RecordedService made{id, id, Platform::Date{0}, {}, std::nullopt};
    std::int64_t number = 1;
    for (const auto& name : parts) {
      const auto file = folder / "Recordings" / name;
      std::filesystem::create_directories(file.parent_path());
      std::ofstream(file) << name;
      // The sender's scripted length finds the file here; a file without an entry would measure 0.
      lengths[file] = 300;
      made.parts.push_back({file, number++, 10, recordingNow});
    }
    return made;
  }
};

}  // namespace ClipFlowTests
