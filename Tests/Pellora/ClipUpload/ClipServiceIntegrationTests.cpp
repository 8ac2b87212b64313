/*
 * Drives PelloraAPI over real HTTP against local servers and checks both sides of each call: what
 * the server received and what the caller got back. A test first registers an answer for an
 * operation's path, then calls the API, then looks at the recorded requests, the returned value or
 * problem, and the log lines. The fixture holds the server, the signed-in account and the client,
 * so the order of calls within a test matters: requests pile up by path, and a newly registered
 * answer replaces the earlier one. Part uploads go to signed addresses instead of the service's
 * own paths.
 */
#include <gtest/gtest.h>

#include <chrono>

#include "HostedServices.h"
#include "Pellora/PelloraAPI.h"
#include "StreamBase/Coding/Decoder.h"
#include "Support/LogCapture.h"
#include "Support/Web/EarlyAnswerStorage.h"

namespace Pellora {
namespace {

using BrevaneWeb::Problem;
using StreamBase::Json;
using Answer = TestSupport::LocalWebServer::Answer;
using Request = TestSupport::LocalWebServer::Request;

// Expected when the storage answers a part with a refusal, as opposed to Problem::offline, where
// no answer came.
const Problem partRefused(Problem::Kind::retry,
                          "Part of the recording couldn't be uploaded. Try again.");

// An empty result means either success or an error that carries no Problem, such as a cancellation
// or a Platform::Failure, so it doesn't prove that a call succeeded. Tests of those cases look at
// the result itself.
template <class T>
std::optional<Problem> problemOf(const BrevaneWeb::WebResult<T>& result) {
  if (result) return std::nullopt;
  if (const auto* found = BrevaneWeb::problemIn(result.error())) return *found;
  return std::nullopt;
}

// The defaults suit the fixture's 5,000-byte file, which fits in one 8 MiB part. The member
// "upload" is extra and must be ignored.
std::string reserveAnswer(const std::string& partSize = "8388608") {
  return R"({"sermon_video_id":"v1","sermon_id":"s1","session_id":"u1","part_size":)" + partSize +
         R"(,"total_parts":1,"upload":"extra"})";
}

// The clip service of the maker's web API on the test's TLS server, beside its storage.
struct ClipServiceTest : ::testing::Test, HostedServices {
  // Depends on the account and certificates of the HostedServices base, which C++ constructs
  // before this member. The session is given the test's own authority, so that it accepts the
  // local server's TLS certificate.
  PelloraAPI api{account, std::make_shared<Platform::CurlHttpSession>(certificates.authority())};

  // Without a saved session there would be no access token to send; this one yields the header
  // "Bearer access-s0".
  ClipServiceTest() { store->save(session("s0", 3600)); }

  static std::string path(const std::string& operation) {
    return "/web/api/mobile/v1/sermon-videos/" + operation;
  }
  void serve(const std::string& operation, Answer answer) {
    server.answer(path(operation), std::move(answer));
  }
  // The index counts the requests to this operation since the test began, starting at 0, and
  // includes those that were refused. Asking for one that was not sent throws from at() instead of
  // reading past the end.
  Json sentBody(const std::string& operation, std::size_t index = 0) {
    const auto seen = server.requests(path(operation));
    return StreamBase::parseJson(seen.at(index).body);
  }
  std::vector<std::string> logged(const TestSupport::LogCapture& capture) const {
    std::vector<std::string> lines;
    for (const auto& record : capture.records()) lines.push_back(record.message);
    return lines;
  }
  // Only the name and the source vary. The size of 5,000 bytes matters to the answer too, because
  // the reservation is checked against it, and the date 77 must come back in the result.
  BrevaneWeb::WebResult<Reservation> reserve(const std::string& name,
                                             std::optional<SourceMark> source = std::nullopt) {
    return api.reserve("c1", 5000, 61.5, name, "key-1", source, Platform::Date{77});
  }
};

TEST_F(ClipServiceTest, AReserveSendsSixMembersOrNineWithASourceAndReadsTheReservation) {
  serve("reserve", json(200, reserveAnswer()));
  const auto reserved = reserve("Sermon.mp4");
  ASSERT_TRUE(reserved);
  EXPECT_EQ(*reserved, (Reservation{"v1", "s1", "u1", 8388608, 1, Platform::Date{77}}));
  EXPECT_EQ(sentBody("reserve"), Json::parse(R"({"church_id":"c1","byte_size":5000,
      "content_type":"video/mp4","duration_seconds":61.5,"file_name":"Sermon.mp4",
      "idempotency_key":"key-1"})"));
  const auto seen = server.requests(path("reserve")).at(0);
  EXPECT_EQ(seen.method, "POST");
  EXPECT_EQ(seen.header("Authorization"), "Bearer access-s0");
  EXPECT_EQ(seen.header("Content-Type"), "application/json");

  // The source adds its fingerprint, start and end to the six members, which makes nine.
  ASSERT_TRUE(reserve("Sermon.mp4", SourceMark{"fp", 12.5, 1800}));
  const auto withSource = sentBody("reserve", 1);
  EXPECT_EQ(withSource.size(), 9u);
  EXPECT_EQ(withSource["source_fingerprint"], "fp");
  EXPECT_EQ(withSource["source_start_seconds"], 12.5);
  EXPECT_EQ(withSource["source_end_seconds"], 1800);
}

// The limit counts characters as a reader sees them, not bytes or code points, and the cut must
// not fall inside one.
TEST_F(ClipServiceTest, AFileNameKeepsItsFirstTwoHundredCharactersWhole) {
  serve("reserve", json(200, reserveAnswer()));
  // Three emoji held together by two zero-width joiners: five code points and 18 bytes in UTF-8,
  // yet it counts as one.
  const std::string family = "\U0001F468\u200D\U0001F469\u200D\U0001F467";  // one character
  const std::string accent = "e\u0301";                                     // one character
  struct Case {
    std::string name;
    std::string sent;
  };
  // With 199 letters the family is the 200th character and stays whole while "tail" goes; with 200
  // letters it is dropped entirely. In the last row 198 + 1 + 1 makes 200, so only the z is lost.
  for (const Case& each : std::vector<Case>{
           {std::string(250, 'a'), std::string(200, 'a')},
           {std::string(200, 'a'), std::string(200, 'a')},
           {std::string(199, 'a') + family + "tail", std::string(199, 'a') + family},
           {std::string(200, 'a') + family, std::string(200, 'a')},
           {std::string(198, 'a') + family + accent + "z", std::string(198, 'a') + family + accent},
       }) {
    ASSERT_TRUE(reserve(each.name));
    // Requests from earlier rows are still in the list, so the newest one is taken from its end.
    const auto seen = server.requests(path("reserve"));
    EXPECT_EQ(StreamBase::parseJson(seen.back().body)["file_name"], each.sent) << each.name;
  }
}

TEST_F(ClipServiceTest, AnswersThatDoNotReadAreUnreadableAfterOneLogLine) {
  struct Case {
    std::string operation;
    std::string body;
  };
  // All of these arrive with status 200, so the fault lies in the content alone. Some aren't
  // readable at all, while the reservation with one-byte parts reads well and fails only when
  // weighed against the 5,000-byte file.
  for (const Case& each : std::vector<Case>{
           {"reserve", reserveAnswer("0")},
           {"reserve", reserveAnswer("268435457")},
           {"reserve", reserveAnswer("1")},  // 5,000 one-byte parts counted as one
           {"reserve", R"({"sermon_video_id":"v1"})"},
           {"reserve", "<html>"},
           {"part", R"({"url":"http://storage.example/u1/1","headers":{}})"},
           {"part", R"({"url":"https://storage.example/u1/1","headers":{"X-A":"v\r\nX-B: w"}})"},
           {"part", R"({"url":"https://storage.example/u1/1","headers":{"Bad Name":"v"}})"},
           {"precheck", R"({"state":"ready","church_name":"Grace","is_owner":false})"},
           {"sent", R"({"sent":null})"},
       }) {
    serve(each.operation, json(200, each.body));
    // Created afresh for each row, so the comparison below proves exactly one line per failed
    // call.
    const TestSupport::LogCapture capture;
    std::optional<Problem> problem;
    if (each.operation == "reserve") problem = problemOf(reserve("a.mp4"));
    if (each.operation == "part") problem = problemOf(api.signPart("c1", "u1", 1));
    if (each.operation == "precheck") problem = problemOf(api.precheck("c1"));
    if (each.operation == "sent") problem = problemOf(api.sent("c1", {"f1"}));
    EXPECT_EQ(problem, Problem::unreadable) << each.body;
    EXPECT_EQ(logged(capture),
              std::vector<std::string>{"sermon-videos/" + each.operation +
                                       " answer unreadable failed: status 200, code none"})
        << each.body;
  }
}

TEST_F(ClipServiceTest, RefusedAnswersMapToProblemsAndAreLoggedWithStatusAndCode) {
  struct Case {
    int status;
    std::string body;
    Problem expected;
    std::string line;
  };
  // The service's own message, such as "Later", doesn't reach the user: the text is chosen from
  // the status or the code, and only the code is kept beside it. An empty body still gives a
  // usable problem, with the status in its text and no code.
  for (const Case& each : std::vector<Case>{
           {503,
            R"({"error":{"code":"maintenance","message":"Later"}})",
            {Problem::Kind::retry, Problem::unavailable.message, "maintenance"},
            "sermon-videos/complete failed: status 503, code maintenance"},
           {400,
            "",
            {Problem::Kind::retry,
             "Brevane couldn't do that (error 400). Try again, or update Tessary."},
            "sermon-videos/complete failed: status 400, code none"},
           {409,
            R"({"error":{"code":"complete_failed","message":"Parts missing"}})",
            {Problem::Kind::retry, "The upload couldn't be finished. Try again.",
             "complete_failed"},
            "sermon-videos/complete failed: status 409, code complete_failed"},
       }) {
    serve("complete", json(each.status, each.body));
    const TestSupport::LogCapture capture;
    EXPECT_EQ(problemOf(api.complete("c1", "v1")), each.expected);
    EXPECT_EQ(logged(capture), std::vector<std::string>{each.line});
  }
  // An empty body is enough for success here. The three refused calls above hold the indexes 0 to
  // 2, so this request is number 3.
  serve("complete", json(200, ""));
  EXPECT_TRUE(api.complete("c1", "v1"));
  EXPECT_EQ(sentBody("complete", 3), Json::parse(R"({"church_id":"c1","sermon_video_id":"v1"})"));
  // Status 204 counts as success as well as 200.
  serve("abort", json(204, ""));
  EXPECT_TRUE(api.abort("c1", "v1"));
}

// The first 401 makes the client fetch a new token and repeat the call once. The second 401 ends
// it, and its code must survive into the problem.
TEST_F(ClipServiceTest, ASecond401AfterTheForcedRefreshAsksForSignInAndKeepsTheCode) {
  serve("complete", json(401, R"({"error":{"code":"token_revoked","message":"No"}})"));
  server.answer(std::string(tokenPath), json(200, tokenAnswer("s1")));
  EXPECT_EQ(
      problemOf(api.complete("c1", "v1")),
      Problem(Problem::Kind::signIn, "Your sign-in has expired. Sign in again.", "token_revoked"));
  const auto seen = server.requests(path("complete"));
  // Exactly two requests: a third would mean the client keeps repeating as long as it is refused.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[1].header("Authorization"), "Bearer access-s1");
}

TEST_F(ClipServiceTest, APartGoesToItsSignedAddressWithItsFieldsAndNoBearerToken) {
  // The signed address points back at the test server, which lets the test inspect the upload as
  // it arrived.
  serve("part", json(200, R"({"url":")" + server.url("/upload/u1/2") +
                              R"(?sig=abc","headers":{"Content-Type":"video/mp4","x-sig":"s"}})"));
  server.answer("/upload/u1/2", {200, "<stored/>", "text/xml", {}});
  const auto part = api.signPart("c1", "u1", 2);
  ASSERT_TRUE(part) << BrevaneWeb::describe(part.error());
  EXPECT_EQ(sentBody("part"),
            Json::parse(R"({"church_id":"c1","session_id":"u1","part_number":2})"));
  const std::string bytes(300'000, 'p');
  ASSERT_TRUE(api.put(bytes, *part));
  const auto seen = server.requests("/upload/u1/2").at(0);
  EXPECT_EQ(seen.method, "PUT");
  EXPECT_EQ(seen.body, bytes);
  // The address carries its own signature in the query, so the account's token must not be passed
  // to the storage.
  EXPECT_EQ(seen.header("Authorization"), std::nullopt);
  EXPECT_EQ(seen.header("Content-Type"), "video/mp4");
  EXPECT_EQ(seen.header("x-sig"), "s");
  EXPECT_EQ(seen.target, "/upload/u1/2?sig=abc");

  // Replaces the earlier 200 for the same path, so the same signed part is now refused.
  server.answer("/upload/u1/2", {403, "<Error>expired</Error>", "text/xml", {}});
  EXPECT_EQ(problemOf(api.put(bytes, *part)), partRefused);

  // Expects the connection itself to fail on this port, which is reported as being offline and not
  // as a refused part.
  const SignedPart nowhere{"https://127.0.0.1:9/upload", {}};
  EXPECT_EQ(problemOf(api.put(bytes, nowhere)), Problem::offline);
  Platform::Cancellation cancelled;
  // Cancelled before the call begins, so the result doesn't depend on timing. The error must be
  // recognisable as a cancellation, not as a problem to show the user.
  cancelled.cancel();
  const auto stopped = api.put(bytes, *part, cancelled);
  ASSERT_FALSE(stopped);
  EXPECT_TRUE(BrevaneWeb::isCancellation(stopped.error()));
}

// Uses two servers: the TLS one that redirects or answers slowly, and a plain one that exists only
// to notice a request that should not arrive.
TEST_F(ClipServiceTest, APartUploadThatCannotGoOnFailsAsOneToTryAgainLater) {
  TestSupport::LocalWebServer plain;
  plain.answer("/landed", {200, "", "text/plain", {}});
  // A 307 asks the client to repeat the same method and body at the new address, so following it
  // would send the whole part over plain http.
  server.answer("/upload/to-plain",
                {307,
                 "",
                 "text/plain",
                 {{"Location", "http://0.0.0.0:" + std::to_string(plain.port()) + "/landed"}}});
  // Never idle for the idle time-out, and seconds past the deadline.
  server.trickle("/upload/trickled", 40, std::chrono::milliseconds(200));
  ClipDeadlines deadlines;
  // Shortened so that the slow answer overruns the deadline quickly; the client of the fixture
  // keeps its usual deadlines.
  deadlines.partSetUpSeconds = 1;
  const PelloraAPI hurried(
      account, std::make_shared<Platform::CurlHttpSession>(certificates.authority()), deadlines);
  const std::string bytes(1000, 'p');

  const auto redirected = problemOf(hurried.put(bytes, {server.url("/upload/to-plain"), {}}));
  ASSERT_TRUE(redirected);
  EXPECT_EQ(redirected->kind, Problem::Kind::retry);
  // The kind of problem alone wouldn't show whether the part had been sent on before the failure,
  // so the plain server's count is checked too.
  EXPECT_EQ(plain.requestCount("/landed"), 0) << "the part went out in clear";

  // The server was reached and did begin to answer, so running out of time is reported as
  // unavailable, not offline.
  EXPECT_EQ(problemOf(hurried.put(bytes, {server.url("/upload/trickled"), {}})),
            Problem::unavailable);
}

TEST_F(ClipServiceTest, PrecheckAndSentReadTheServicesAnswers) {
  serve("precheck", json(200, R"({"state":"not_allowed","church_name":"Grace","is_owner":true,
                                  "email_when_ready":false,"plan":"free"})"));
  const auto precheck = api.precheck("c1");
  ASSERT_TRUE(precheck);
  EXPECT_EQ(*precheck, (Precheck{"not_allowed", "Grace", true, false}));
  EXPECT_EQ(sentBody("precheck"), Json::parse(R"({"church_id":"c1"})"));

  serve("sent", json(200, R"({"sent":[{"fingerprint":"f3","sermon_video_id":"v1","sermon_id":"s1",
      "sent_at":"2024-05-19T10:30:00.250Z","start_seconds":600,"status":"ready"}]})"));
  std::vector<std::string> many;
  // 250 fingerprints exceed the 200 that one request carries. The first 200 are sent, in their
  // order, and the rest are left out without an error.
  for (int i = 0; i < 250; ++i) many.push_back("f" + std::to_string(i));
  const auto sent = api.sent("c1", many);
  ASSERT_TRUE(sent);
  // 10:30:00.250 is 37,800.25 seconds into the day that starts at 1716076800, which gives
  // 1716114600.25. The row has no end, so that field stays empty.
  EXPECT_EQ(*sent, (std::vector<SentSermon>{{"f3", "v1", "s1",
                                             Platform::Date::fromUnixSeconds(1716114600.25), 600.0,
                                             std::nullopt, SentSermon::Status::ready}}));
  EXPECT_EQ(sentBody("sent")["fingerprints"],
            Json(std::vector<std::string>(many.begin(), many.begin() + 200)));
  ASSERT_TRUE(api.sent("c1", std::vector<std::string>(many.begin(), many.begin() + 200)));
  EXPECT_EQ(sentBody("sent", 1)["fingerprints"].size(), 200u);
  // An empty list still makes a request, with an empty array in place of a missing member.
  ASSERT_TRUE(api.sent("c1", {}));
  EXPECT_EQ(sentBody("sent", 2), Json::parse(R"({"church_id":"c1","fingerprints":[]})"));
}

TEST_F(ClipServiceTest, ABodyThatCannotBeWrittenAsJsonFailsUnsent) {
  serve("precheck", json(200, "{}"));
  // The byte 0xff isn't valid UTF-8, so the identifier can't be put into a JSON body.
  const auto result = api.precheck("church-\xff");
  ASSERT_FALSE(result);
  // The error is a Platform::Failure and not a Problem, since the service took no part in it. The
  // answer registered above would have let a request through, so the count of 0 shows that none
  // left.
  EXPECT_TRUE(std::holds_alternative<Platform::Failure>(result.error()));
  EXPECT_EQ(requests(path("precheck")), 0);
}

TEST_F(ClipServiceTest, A200BeforeThePartsWholeBodyArrivedIsNoUpload) {
  const TestSupport::EarlyAnswerStorage storage;
  // At 8 MiB the body is large enough for the answer to come while most of it is still waiting to
  // be sent.
  const std::string bytes(8 * 1024 * 1024, 'q');
  // curl sees either the early answer or, when the closed connection reset its sending first,
  // no answer at all: neither may count as an upload.
  const auto problem = problemOf(api.put(bytes, SignedPart{storage.url(), {}}));
  // An empty problem is the failure this guards against: a status of 200 alone would then have
  // marked a partly sent part as stored.
  EXPECT_TRUE(problem == partRefused || problem == Problem::offline)
      << (problem ? problem->message : "the part counted as uploaded");
}

}  // namespace
}  // namespace Pellora
