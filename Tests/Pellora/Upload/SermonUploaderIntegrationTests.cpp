#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <future>
#include <limits>
#include <thread>

#include "StreamBase/Coding/Decoder.h"
#include "Support/ChildProcess.h"
#include "Support/Web/EarlyAnswerStorage.h"
#include "UploadRig.h"

namespace Pellora {
namespace {

using BrevaneWeb::Problem;
using std::chrono::seconds;
using Fault = ClipService::Fault;
using Steps = std::vector<std::string>;

struct SermonUploaderTest : ::testing::Test, UploadRig {
  Steps everyPart(const std::string& key) {
    Steps steps{"reserve " + key};
    for (int n = 1; n <= 5; ++n) {
      steps.push_back("part " + std::to_string(n));
      steps.push_back("put " + std::to_string(n));
    }
    steps.push_back("complete");
    return steps;
  }
};

TEST_F(SermonUploaderTest, ARunReservesSendsEveryPartInOrderFinishesMarksAndCleansUp) {
  const PendingUpload made = upload();
  const auto sermon = run(uploader(), made);
  ASSERT_TRUE(sermon) << BrevaneWeb::describe(sermon.error());
  EXPECT_EQ(*sermon, "sermon-1");
  EXPECT_EQ(service.steps(), everyPart(made.idempotencyKey));
  const auto session = service.session(made.idempotencyKey);
  ASSERT_TRUE(session && session->joined);
  EXPECT_EQ(Platform::sha256Hex(*session->joined), Platform::sha256Hex(cut));
  const double part = static_cast<double>(partSize) / static_cast<double>(cutSize);
  EXPECT_EQ(progress, (std::vector<double>{0, part, 2 * part, 3 * part, 4 * part, 1}));
  EXPECT_TRUE(waits.empty());

  // The parts go to the storage with their signed fields and without the user's token; every
  // call to the service carries it.
  for (const auto& request : service.requests()) {
    if (request.method == "PUT") {
      EXPECT_EQ(request.header("Authorization"), std::nullopt);
      EXPECT_EQ(request.header("Content-Type"), "video/mp4");
    } else {
      EXPECT_EQ(request.header("Authorization"), "Bearer access-s0");
    }
  }
  EXPECT_EQ(pending.read(), std::nullopt);
  EXPECT_FALSE(std::filesystem::exists(cutPath()));
  const auto marks = pending.marks().sermons("c1");
  ASSERT_EQ(marks.size(), 1u);
  EXPECT_EQ(marks[0], (SentSermon{"fp-1", "video-1", "sermon-1", Platform::Date{700'000'000},
                                  600.0, 2400.0, SentSermon::Status::processing}));
}

TEST_F(SermonUploaderTest, AnUploadWithoutASourceLeavesTheMarksAlone) {
  ASSERT_TRUE(run(uploader(), upload(std::nullopt)));
  EXPECT_FALSE(std::filesystem::exists(pending.marks().file()));
}

TEST_F(SermonUploaderTest, AFileOrAccountThatIsNotTheUploadsFailsBeforeAnyRequest) {
  struct Case {
    std::string name;
    std::optional<std::string> contents;  // none: no file
    std::int64_t byteSize;
    std::string user;
    Problem expected;
  };
  for (const Case& each : std::vector<Case>{
           {"one byte short", cut.substr(1), cutSize, "u1", SermonUploader::missingFile},
           {"one byte more", cut + "x", cutSize, "u1", SermonUploader::missingFile},
           {"gone", std::nullopt, cutSize, "u1", SermonUploader::missingFile},
           {"empty", "", 0, "u1", SermonUploader::missingFile},
           {"another user", cut, cutSize, "u2", SermonUploader::otherAccount},
       }) {
    std::filesystem::remove(cutPath());
    if (each.contents) write(*each.contents);
    PendingUpload made = upload();
    made.byteSize = each.byteSize;
    made.userID = each.user;
    EXPECT_EQ(problemOf(run(uploader(), made)), each.expected) << each.name;
    EXPECT_EQ(pending.read(), made) << each.name;
  }
  relayedAccount->signOut();
  write(cut);
  EXPECT_EQ(problemOf(run(uploader(), upload())), SermonUploader::otherAccount) << "signed out";
  EXPECT_TRUE(service.requests().empty());
}

TEST_F(SermonUploaderTest, RetriedStepsPauseOneThreeAndEightSecondsAndTheFifthFailureIsFinal) {
  const Problem forbidden(Problem::Kind::refused, "No", "forbidden");
  const Problem unavailable(Problem::Kind::retry, Problem::unavailable.message, "maintenance");
  struct Case {
    std::string step;
    int status;
    std::string code;
    int times;
    std::vector<std::chrono::nanoseconds> waits;
    std::optional<Problem> failure;
  };
  for (const Case& each : std::vector<Case>{
           {"part", 503, "maintenance", 3, {seconds(1), seconds(3), seconds(8)}, std::nullopt},
           {"put", 500, "", 3, {seconds(1), seconds(3), seconds(8)}, std::nullopt},
           {"part", 503, "maintenance", 5, appDelays, unavailable},
           {"put", 503, "", 5, appDelays, partRefused},
           {"complete", 429, "", 1, {seconds(1)}, std::nullopt},
           {"part", 403, "forbidden", 1, {}, forbidden},
           {"put", 403, "", 1, {seconds(1)}, std::nullopt},
       }) {
    SCOPED_TRACE(each.step + " " + std::to_string(each.status) + " ×" +
                 std::to_string(each.times));
    waits.clear();
    write(cut);
    service.refuse(each.step, each.status, each.code, each.times);
    const auto outcome = run(uploader(), upload());
    EXPECT_EQ(waits, each.waits);
    EXPECT_EQ(problemOf(outcome), each.failure);
    if (each.failure) {
      // Part 1 never went through, so nothing is marked, and the next run starts with it.
      ASSERT_TRUE(pending.read());
      EXPECT_TRUE(pending.read()->completedParts.empty());
      EXPECT_TRUE(pending.read()->reservation);
    }
  }
}

TEST_F(SermonUploaderTest, ASecond401IsAnsweredByAForcedRefreshWithoutAPause) {
  service.fail("part", Fault{.instead = ClipService::Answer{401, "", "application/json", {}}});
  ASSERT_TRUE(run(uploader(), upload()));
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(requests(tokenPath), 1);
  EXPECT_EQ(service.requests().back().header("Authorization"), "Bearer access-s1");
}

TEST_F(SermonUploaderTest, CompleteFailedIsNeverRetriedAndTheSecondTimeSendsEveryPartAgain) {
  const PendingUpload made = upload();
  service.refuse("complete", 409, "complete_failed", 2);
  const Problem completeFailed(Problem::Kind::retry, "The upload couldn't be finished. Try again.",
                               "complete_failed");

  EXPECT_EQ(problemOf(run(uploader(), made)), completeFailed);
  auto saved = pending.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->completeFailures, 1);
  EXPECT_EQ(saved->completedParts, (std::set<std::int64_t>{1, 2, 3, 4, 5}));

  // All parts are in: straight to finishing, with the progress once, at the whole.
  progress.clear();
  EXPECT_EQ(problemOf(run(uploader())), completeFailed);
  saved = pending.read();
  ASSERT_TRUE(saved);
  EXPECT_EQ(saved->completeFailures, 0);
  EXPECT_TRUE(saved->completedParts.empty());
  EXPECT_EQ(progress, std::vector<double>{1.0});
  EXPECT_EQ(puts().size(), 5u);

  ASSERT_TRUE(run(uploader()));
  EXPECT_EQ(puts(), (std::vector<std::int64_t>{1, 2, 3, 4, 5, 1, 2, 3, 4, 5}));
  EXPECT_EQ(service.reservations(), 1);
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(Platform::sha256Hex(*service.session(made.idempotencyKey)->joined),
            Platform::sha256Hex(cut));
}

// The steps after the first `from`, with a reservation's key said as "same" or "new".
Steps stepsAfter(ClipService& service, std::size_t from, const std::string& key) {
  Steps later;
  const auto all = service.steps();
  for (std::size_t i = from; i < all.size(); ++i) {
    const bool reserving = all[i].rfind("reserve ", 0) == 0;
    later.push_back(!reserving ? all[i] : all[i] == "reserve " + key ? "reserve same" : "reserve new");
  }
  return later;
}

TEST(SermonUploader, AReservationOlderThan42600SecondsIsRenewedUnlessEveryPartIsIn) {
  const Steps lastThree{"part 3", "put 3", "part 4", "put 4", "part 5", "put 5", "complete"};
  Steps everyPartAnew{"abort", "reserve new", "part 1", "put 1", "part 2", "put 2"};
  everyPartAnew.insert(everyPartAnew.end(), lastThree.begin(), lastThree.end());
  struct Case {
    double age;
    bool allSent;
    Steps second;
    std::string sermon;
  };
  for (const Case& each : std::vector<Case>{
           {42'600, false, lastThree, "sermon-1"},
           {42'600.001, false, everyPartAnew, "sermon-2"},
           {42'600.001, true, {"complete"}, "sermon-1"},
       }) {
    SCOPED_TRACE(std::to_string(each.age) + (each.allSent ? ", all sent" : ", parts missing"));
    UploadRig rig;
    // The first run ends with parts 1 and 2 in, or with every part in and the finish refused.
    rig.service.refuse(each.allSent ? "complete" : "part 3", 403, "forbidden");
    const PendingUpload made = rig.upload();
    ASSERT_FALSE(rig.run(rig.uploader(), made));
    const std::size_t first = rig.service.steps().size();
    rig.uploadClock = rig.uploadClock + each.age;
    const auto sermon = rig.run(rig.uploader());
    ASSERT_TRUE(sermon) << BrevaneWeb::describe(sermon.error());
    EXPECT_EQ(stepsAfter(rig.service, first, made.idempotencyKey), each.second);
    EXPECT_EQ(*sermon, each.sermon);
  }
}

TEST_F(SermonUploaderTest, AReservationRefusedRenewsTheKeyAndOneThatMayHaveArrivedKeepsIt) {
  ASSERT_TRUE(pending.save(upload()));
  // Refused (an unreadable answer too): the next run asks anew under a new key.
  for (const auto& [status, answer] : std::vector<std::pair<int, std::string>>{
           {403, R"({"error":{"code":"forbidden"}})"}, {200, R"({"part_size":0})"}}) {
    service.fail("reserve",
                 Fault{.instead = ClipService::Answer{status, answer, "application/json", {}}});
    const std::string key = pending.read()->idempotencyKey;
    ASSERT_FALSE(run(uploader()));
    const auto saved = pending.read();
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->idempotencyKey, key) << answer;
    EXPECT_FALSE(saved->reserveAttempted);
    EXPECT_FALSE(saved->reservation);
  }
  // Failing in a way that may pass, it ends at once and keeps the key it may have reached the
  // service with.
  const std::string kept = pending.read()->idempotencyKey;
  service.refuse("reserve", 503, "maintenance");
  EXPECT_EQ(problemOf(run(uploader())),
            Problem(Problem::Kind::retry, Problem::unavailable.message, "maintenance"));
  EXPECT_TRUE(waits.empty());
  EXPECT_EQ(pending.read()->idempotencyKey, kept);
  EXPECT_TRUE(pending.read()->reserveAttempted);
  EXPECT_EQ(service.reservations(), 0);
}

// A reservation in parts no storage takes, or in another number of parts than the file makes,
// is refused in the words of an unreadable answer before a part is signed, and the next run
// asks anew. One-byte parts would otherwise keep a run sending for hours: each run is given a
// bounded while to end in.
TEST_F(SermonUploaderTest, AReservationInPartsNoStorageTakesIsRefusedBeforeAnyPartGoes) {
  const std::int64_t parts = PartPlan{cutSize, partSize}.totalParts();
  struct Case {
    std::string name;
    std::int64_t size;
    std::int64_t count;
  };
  for (const Case& each : std::vector<Case>{
           {"one-byte parts", 1, cutSize},
           {"one-byte parts, counted as few", 1, parts},
           {"parts of a thousand bytes", 1000, (cutSize + 999) / 1000},
           {"a count one short", partSize, parts - 1},
           {"a count one over", partSize, parts + 1},
           {"a count beyond any storage's", partSize, 1'000'000'000'000'000},
           {"no parts", partSize, 0},
           {"a part larger than memory holds", std::int64_t{512} << 20, 1},
           {"the largest part size there is", std::numeric_limits<std::int64_t>::max(), 1},
           {"a negative part size", -partSize, -parts},
       }) {
    SCOPED_TRACE(each.name);
    const StreamBase::Json answer{{"sermon_video_id", "video-x"},
                                  {"sermon_id", "sermon-x"},
                                  {"session_id", "session-x"},
                                  {"part_size", each.size},
                                  {"total_parts", each.count}};
    service.fail("reserve",
                 Fault{.instead = ClipService::Answer{200, answer.dump(), "application/json", {}}});
    const PendingUpload made = upload();
    Platform::Cancellation cancellation;
    auto running =
        std::async(std::launch::async, [&] { return run(uploader(), made, cancellation); });
    const bool ended = running.wait_for(seconds(30)) == std::future_status::ready;
    if (!ended) cancellation.cancel();
    const auto outcome = running.get();
    EXPECT_TRUE(ended) << "still running after 30 s";
    EXPECT_EQ(problemOf(outcome), Problem::unreadable);
    const auto saved = pending.read();
    ASSERT_TRUE(saved);
    EXPECT_NE(saved->idempotencyKey, made.idempotencyKey);
    EXPECT_FALSE(saved->reserveAttempted);
    EXPECT_FALSE(saved->reservation);
  }
  for (const auto& step : service.steps()) ADD_FAILURE() << "a step was taken: " << step;
  for (const auto& request : service.requests()) {
    EXPECT_EQ(request.path, ClipService::path("reserve")) << "a part was asked for or sent";
  }
}

// A saved reservation in parts no storage takes (an earlier version kept whatever part size it
// was given) is given up like an expired one: aborted, reserved anew under a new key and sent
// in the new reservation's parts.
TEST_F(SermonUploaderTest, ASavedReservationThatCannotCarryTheFileIsGivenUpAndMadeAnew) {
  PendingUpload made = upload();
  made.reserveAttempted = true;
  const Platform::Date reservedAt{uploadClock.load()};
  made.reservation = Reservation{"video-0", "sermon-0", "session-0", 1, cutSize, reservedAt};
  made.completedParts = {1, 2, 3};
  const auto sermon = run(uploader(), made);
  ASSERT_TRUE(sermon) << BrevaneWeb::describe(sermon.error());
  EXPECT_EQ(*sermon, "sermon-1");
  EXPECT_EQ(requests(ClipService::path("abort")), 1);
  EXPECT_EQ(stepsAfter(service, 0, made.idempotencyKey),
            (Steps{"reserve new", "part 1", "put 1", "part 2", "put 2", "part 3", "put 3", "part 4",
                   "put 4", "part 5", "put 5", "complete"}));
  const auto session = service.session(service.steps().front().substr(8));
  ASSERT_TRUE(session && session->joined);
  EXPECT_EQ(Platform::sha256Hex(*session->joined), Platform::sha256Hex(cut));
}

TEST_F(SermonUploaderTest, AReservationWhoseAnswerWasLostIsAskedAgainWithTheSameKey) {
  const PendingUpload made = upload();
  service.fail("reserve", Fault{.answerLost = true});
  EXPECT_EQ(problemOf(run(uploader(), made)), Problem::offline);
  EXPECT_EQ(relay.spoiled(), 1);
  ASSERT_TRUE(pending.read());
  EXPECT_TRUE(pending.read()->reserveAttempted);
  EXPECT_EQ(pending.read()->idempotencyKey, made.idempotencyKey);

  ASSERT_TRUE(run(uploader()));
  EXPECT_EQ(service.reservations(), 1);
  const Steps reserved{"reserve " + made.idempotencyKey, "reserve " + made.idempotencyKey};
  const Steps steps = service.steps();
  EXPECT_EQ(Steps(steps.begin(), steps.begin() + 2), reserved);
}

TEST_F(SermonUploaderTest, DiscardAbortsAReservationWhateverComesOfItAndDeletesTheUpload) {
  const std::string abortPath = ClipService::path("abort");
  // Without a reservation nothing is asked.
  uploader().discard(upload());
  EXPECT_EQ(requests(abortPath), 0);
  EXPECT_FALSE(std::filesystem::exists(cutPath()));

  for (const int abortStatus : {200, 503}) {
    write(cut);
    service.refuse("part 2", 403, "forbidden");
    ASSERT_FALSE(run(uploader(), upload()));
    if (abortStatus != 200) service.refuse("abort", abortStatus);
    uploader().discard(*pending.read());
    EXPECT_EQ(pending.read(), std::nullopt);
    EXPECT_FALSE(std::filesystem::exists(cutPath()));
  }
  EXPECT_EQ(requests(abortPath), 2);
}

TEST_F(SermonUploaderTest, ACancelledRunStopsBeforeTheNextPartOrDuringAPauseAndKeepsWhatItSaved) {
  Platform::Cancellation cancellation;
  const auto stopping = SermonUploader(
      api, pending, appDelays, [this] { return Platform::Date{uploadClock.load()}; },
      [&](std::chrono::nanoseconds pause, const Platform::Cancellation& token) {
        cancellation.cancel();
        return Platform::sleepUnlessCancelled(pause, token);
      });
  service.refuse("put 3", 503);
  const auto stopped = run(stopping, upload(), cancellation);
  ASSERT_FALSE(stopped);
  EXPECT_TRUE(BrevaneWeb::isCancellation(stopped.error()));
  EXPECT_EQ(pending.read()->completedParts, (std::set<std::int64_t>{1, 2}));

  const auto before = service.steps().size();
  const auto again = run(uploader(), std::nullopt, cancellation);
  ASSERT_FALSE(again);
  EXPECT_TRUE(BrevaneWeb::isCancellation(again.error()));
  EXPECT_EQ(service.steps().size(), before);
}

// After a run that a fault ended: every part the saved upload counts as accepted is held whole
// by the storage.
void expectAcceptedPartsHeldWhole(UploadRig& rig, const std::string& key) {
  const auto saved = rig.pending.read();
  if (!saved) return;
  const auto session = rig.service.session(saved->idempotencyKey);
  for (const std::int64_t n : saved->completedParts) {
    ASSERT_TRUE(session) << "parts accepted without a reservation, key " << key;
    const auto held = session->parts.find(n);
    ASSERT_NE(held, session->parts.end()) << "part " << n << " was never stored";
    EXPECT_EQ(held->second, rig.part(n)) << "part " << n << " is stored spoiled";
  }
}

// Runs again after the fault: only the parts not yet accepted go, and the service joins the
// file the cut holds.
void expectTheNextRunSendsOnlyTheMissingParts(UploadRig& rig, const std::string& key) {
  const auto saved = rig.pending.read();
  ASSERT_TRUE(saved);
  std::vector<std::int64_t> missing;
  for (std::int64_t n = 1; n <= 5; ++n) {
    if (!saved->completedParts.contains(n)) missing.push_back(n);
  }
  const std::size_t before = rig.puts().size();
  rig.progress.clear();
  const auto sermon = rig.run(rig.uploader({}));
  ASSERT_TRUE(sermon) << BrevaneWeb::describe(sermon.error());
  const auto all = rig.puts();
  EXPECT_EQ(std::vector<std::int64_t>(all.begin() + static_cast<std::ptrdiff_t>(before), all.end()),
            missing);
  EXPECT_EQ(rig.progress.front(), saved->fraction());
  const auto session = rig.service.session(saved->idempotencyKey);
  ASSERT_TRUE(session && session->joined);
  EXPECT_EQ(Platform::sha256Hex(*session->joined), Platform::sha256Hex(rig.cut)) << key;
}

TEST(SermonUploader, AfterEachFaultOnlyPartsTheStorageHoldsWholeCountAndTheNextRunSendsTheRest) {
  struct Case {
    std::string name;
    std::function<void(UploadRig&)> arrange;
    std::int64_t partSize = UploadRig::smallPart;
  };
  const auto answer = [](int status, const std::string& code = "") {
    return Fault{.instead = ClipService::Answer{
        status, code.empty() ? "" : R"({"error":{"code":")" + code + R"("}})", "application/json",
        {}}};
  };
  TestSupport::EarlyAnswerStorage early;
  for (const Case& each : std::vector<Case>{
           {"a part cut mid-body",
            [](UploadRig& rig) {
              rig.service.fail("part 2", Fault{.cutAfter = rig.partSize / 2});
            }},
           {"a part closed unanswered after its body",
            [](UploadRig& rig) { rig.service.fail("put 2", Fault{.answerLost = true}, 2); }},
           {"a part answered 200 after its first mebibyte",
            [&early](UploadRig& rig) { rig.service.fail("part 3", Fault{.address = early.url()}); },
            // Only a part larger than the sending socket's buffer is still being sent when the
            // early answer comes; a smaller one has all gone out, and its 200 looks like any other.
            16 * 1024 * 1024},
           {"signing answered 500",
            [&](UploadRig& rig) { rig.service.fail("part 2", answer(500)); }},
           {"a part answered 503", [&](UploadRig& rig) { rig.service.fail("put 4", answer(503)); }},
           {"finishing answered 503",
            [&](UploadRig& rig) { rig.service.fail("complete", answer(503)); }},
           {"a signature expired",
            [](UploadRig& rig) { rig.service.fail("part 2", Fault{.expired = true}); }},
           {"signing answered 429",
            [&](UploadRig& rig) { rig.service.fail("part 5", answer(429)); }},
           {"the reservation's answer lost",
            [](UploadRig& rig) { rig.service.fail("reserve", Fault{.answerLost = true}, 2); }},
           {"complete_failed twice",
            [&](UploadRig& rig) {
              rig.service.fail("complete", answer(409, "complete_failed"), 2);
            }},
           {"a part's answer held past the idle time-out",
            [](UploadRig& rig) {
              // Only the held request waits for the short time-out, so that no other step of a
              // busy machine meets it. The request itself is picked: a limit set once the relay
              // had passed on the part's signed address could come after the uploader, woken
              // first, had sent the part with the full time-out; the held answer then came
              // when the server closed the connection and curl sent the part again.
              rig.http->limited = [](const Platform::HttpRequest& request) {
                return request.method == "PUT" && request.url.find("/3?") != std::string::npos;
              };
              rig.http->limit = 1;
              rig.service.fail("put 3", Fault{.answerHeld = true});
            }},
       }) {
    SCOPED_TRACE(each.name);
    UploadRig rig(each.partSize);
    each.arrange(rig);
    const PendingUpload made = rig.upload();
    // Tried once each, so the fault ends the run. A request cut or unanswered on a reused
    // connection is sent again by curl itself, so a lost answer comes twice and a cut until
    // curl gives up.
    const auto first = rig.run(rig.uploader({}), made);
    EXPECT_FALSE(first);
    expectAcceptedPartsHeldWhole(rig, made.idempotencyKey);
    // A second "complete_failed" empties the parts: the third run sends them all.
    if (rig.pending.read() && rig.pending.read()->completeFailures == 1) {
      EXPECT_FALSE(rig.run(rig.uploader({})));
    }
    rig.http->limit = 0;
    rig.service.clearFaults();
    expectTheNextRunSendsOnlyTheMissingParts(rig, made.idempotencyKey);
  }
}

TEST(SermonUploader, AProcessKilledJustAfterAPartWasConfirmedLeavesOnlyWholePartsAccepted) {
  for (const int confirmed : {1, 3, 5}) {
    SCOPED_TRACE("killed after part " + std::to_string(confirmed));
    UploadRig rig;
    std::atomic<pid_t> child{0};
    rig.service.fail("put " + std::to_string(confirmed), Fault{.afterAnswer = [&child] {
                       while (child.load() == 0) std::this_thread::yield();
                       ::kill(child.load(), SIGKILL);
                     }});
    const PendingUpload made = rig.upload();
    ASSERT_TRUE(rig.pending.save(made));
    child = TestSupport::startChild(
        {TESSARY_UPLOAD_CHILD, rig.pending.folder().string(),
         "https://127.0.0.1:" + std::to_string(rig.relay.port()) + "/web/",
         rig.certificates.authority().string()},
        {});
    ASSERT_GT(child.load(), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child.load(), &status, 0), child.load());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "ended with " << status;
    const auto saved = rig.pending.read();
    ASSERT_TRUE(saved);
    // The kill may come before or after the child saved the part it was told of.
    EXPECT_GE(saved->completedParts.size() + 1, static_cast<std::size_t>(confirmed));
    EXPECT_LE(saved->completedParts.size(), static_cast<std::size_t>(confirmed));
    expectAcceptedPartsHeldWhole(rig, made.idempotencyKey);
    expectTheNextRunSendsOnlyTheMissingParts(rig, made.idempotencyKey);
  }
}

}  // namespace
}  // namespace Pellora
