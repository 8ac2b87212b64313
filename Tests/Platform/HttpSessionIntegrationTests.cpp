/*
 * Runs a curl session against small servers on this computer and checks both ends of each
 * exchange: what send returns and what the server recorded. A test registers its paths on a
 * server, sends to them, and then reads the answer or the failure's kind. Any HTTP status counts
 * as an answer, while a transfer that may not start or cannot finish is a failure. Where a request
 * must not go out, the server's count for the path is the proof. Later tests add certificates for
 * secure servers and a scratch folder for bodies saved to a file.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Platform/Http/CurlHttpSession.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"
#include "Support/Web/PageServer.h"

namespace {

using Platform::Cancellation;
using Platform::CurlHttpSession;
using Platform::HttpFailure;
using Platform::HttpRequest;
using Server = TestSupport::LocalWebServer;

// Leaves all other fields at their defaults, so each test sets only what it is about.
HttpRequest get(const std::string& url) {
  HttpRequest request;
  request.url = url;
  return request;
}

TEST(CurlHttpSession, CarriesTheCallersRequestUnchangedAndReturnsTheWholeAnswer) {
  Server server;
  // The length is given because a string built from the literal alone would end at its zero byte:
  // four letters, the zero and four more make 9. A body handled as a C string anywhere on the way
  // would come back as "made".
  server.answer("/item", {201, std::string("made\0here", 9), "application/json", {{"X-Id", "42"}}});
  server.answer("/empty", {204, "", "text/plain", {}});
  CurlHttpSession session;

  HttpRequest request = get(server.url("/item"));
  request.method = "PUT";
  request.headers = {{"X-Church", "7"}, {"Content-Type", "application/json"}};
  // Seven bytes again with a zero among them, to test the way up as the answer tests the way down.
  request.body = std::string("{\"a\":\0}", 7);
  const auto answer = session.send(request, Cancellation());
  ASSERT_TRUE(answer) << answer.error().sentence;
  EXPECT_EQ(answer->status, 201);
  EXPECT_EQ(answer->body, std::string("made\0here", 9));
  EXPECT_EQ(Platform::headerValue(answer->headers, "x-id"), "42");
  EXPECT_EQ(answer->url, server.url("/item"));
  EXPECT_EQ(answer->bodyBytesSent, request.body.size());

  const auto seen = server.requests("/item");
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "PUT");
  EXPECT_EQ(seen[0].body, request.body);
  EXPECT_EQ(seen[0].header("X-Church"), "7");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
  // libcurl can add an Expect header to an upload by itself; the server must see only what the
  // caller asked for.
  EXPECT_EQ(seen[0].header("Expect"), std::nullopt);

  const auto empty = session.send(get(server.url("/empty")), Cancellation());
  ASSERT_TRUE(empty) << empty.error().sentence;
  EXPECT_EQ(empty->status, 204);
  EXPECT_TRUE(empty->body.empty());
}

TEST(CurlHttpSession, ErrorStatusesAreAnswersNotFailures) {
  Server server;
  server.answer("/refused", {403, "{\"error\":\"forbidden\"}", "application/json", {}});
  CurlHttpSession session;
  const auto answer = session.send(get(server.url("/refused")), Cancellation());
  ASSERT_TRUE(answer) << answer.error().sentence;
  // A result that tests true means only that a whole answer came, so callers have to look at the
  // status themselves.
  EXPECT_EQ(answer->status, 403);
  EXPECT_EQ(answer->body, "{\"error\":\"forbidden\"}");
}

TEST(CurlHttpSession, KeepsNoCookiesBetweenRequests) {
  Server server;
  server.answer("/set", {200, "", "text/plain", {{"Set-Cookie", "church=7; Path=/"}}});
  server.answer("/check", {200, "", "text/plain", {}});
  CurlHttpSession session;
  // Both requests use one session, and the cookie's path covers /check, so a session that stored
  // cookies would send it back.
  ASSERT_TRUE(session.send(get(server.url("/set")), Cancellation()));
  ASSERT_TRUE(session.send(get(server.url("/check")), Cancellation()));
  EXPECT_EQ(server.requests("/check").at(0).header("Cookie"), std::nullopt);
}

TEST(CurlHttpSession, RefusesRequestsItMustNotSendWithoutSendingThem) {
  CurlHttpSession session;
  struct Case {
    std::string url;
    HttpFailure::Kind kind;
  };
  // The first three fail on their scheme, a missing one included. The last has a permitted scheme,
  // but its line break would begin a header of its own, so it fails as transport.
  const std::vector<Case> cases = {
      {"file:///etc/passwd", HttpFailure::Kind::refusedScheme},
      {"ftp://127.0.0.1/x", HttpFailure::Kind::refusedScheme},
      {"127.0.0.1/no-scheme", HttpFailure::Kind::refusedScheme},
      {"http://127.0.0.1/a\r\nInjected: yes", HttpFailure::Kind::transport},
  };
  for (const auto& c : cases) {
    const auto result = session.send(get(c.url), Cancellation());
    ASSERT_FALSE(result) << c.url;
    EXPECT_EQ(result.error().kind, c.kind) << c.url;
  }

  Server server;
  server.answer("/x", {});
  HttpRequest badHeader = get(server.url("/x"));
  badHeader.headers = {{"X-Token", "a\r\nInjected: yes"}};
  HttpRequest badMethod = get(server.url("/x"));
  // With the space let through, the request line would name /other as its target.
  badMethod.method = "GET /other";
  HttpRequest badTimeout = get(server.url("/x"));
  // Zero and negative limits are refused, not read as "no limit".
  badTimeout.timeoutSeconds = 0;
  HttpRequest badDeadline = get(server.url("/x"));
  badDeadline.deadlineSeconds = -1;
  for (const auto& request : {badHeader, badMethod, badTimeout, badDeadline}) {
    const auto result = session.send(request, Cancellation());
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().kind, HttpFailure::Kind::transport);
  }
  // One count covers all four requests: they were turned down before anything reached the server.
  EXPECT_EQ(server.requestCount("/x"), 0);
}

TEST(CurlHttpSession, FollowsUpToTenRedirectsOnWebAddressesOnly) {
  Server server;
  // Each path leads to the one numbered below it, so /hopN needs N redirects to reach /hop0: ten
  // from /hop10, which is allowed, and eleven from /hop11, which is one too many.
  for (int hop = 1; hop <= 11; ++hop) {
    server.answer("/hop" + std::to_string(hop),
                  {302, "", "text/plain", {{"Location", "/hop" + std::to_string(hop - 1)}}});
  }
  server.answer("/hop0", {200, "arrived", "text/plain", {}});
  server.answer("/to-file", {302, "", "text/plain", {{"Location", "file:///etc/passwd"}}});
  CurlHttpSession session;

  const auto ten = session.send(get(server.url("/hop10")), Cancellation());
  ASSERT_TRUE(ten) << ten.error().sentence;
  EXPECT_EQ(ten->body, "arrived");
  // The answer carries the address it finally came from, not the one asked for.
  EXPECT_EQ(ten->url, server.url("/hop0"));

  const auto eleven = session.send(get(server.url("/hop11")), Cancellation());
  ASSERT_FALSE(eleven);
  EXPECT_EQ(eleven.error().kind, HttpFailure::Kind::transport);

  const auto toFile = session.send(get(server.url("/to-file")), Cancellation());
  ASSERT_FALSE(toFile);
  // A forbidden scheme in a redirect gets the same kind as one in the request itself, unlike a
  // chain that is merely too long.
  EXPECT_EQ(toFile.error().kind, HttpFailure::Kind::refusedScheme);
}

TEST(CurlHttpSession, AuthorizationFollowsARedirectOnTheSameHostButNotToAnother) {
  Server server;
  server.answer("/same", {302, "", "text/plain", {{"Location", "/landed-same"}}});
  // The location leads back to the same server and port, so the host's name alone decides that the
  // header is dropped.
  server.answer(
      "/other",
      {302,
       "",
       "text/plain",
       {{"Location", "http://localhost:" + std::to_string(server.port()) + "/landed-other"}}});
  // An answer left at its defaults has status 200, which the loop below relies on.
  server.answer("/landed-same", {});
  server.answer("/landed-other", {});
  CurlHttpSession session;
  for (const std::string path : {"/same", "/other"}) {
    HttpRequest request = get(server.url(path));
    request.headers = {{"Authorization", "Bearer secret"}};
    const auto answer = session.send(request, Cancellation());
    ASSERT_TRUE(answer) << answer.error().sentence;
    EXPECT_EQ(answer->status, 200);
  }
  EXPECT_EQ(server.requests("/landed-same").at(0).header("Authorization"), "Bearer secret");
  EXPECT_EQ(server.requests("/landed-other").at(0).header("Authorization"), std::nullopt);
}

TEST(CurlHttpSession, CutsOffAnAnswerThatPassesItsBound) {
  Server server;
  server.endless("/endless");
  server.answer("/declared", {200, std::string(4096, 'b'), "application/octet-stream", {}});
  server.answer("/fits", {200, std::string(4096, 'b'), "application/octet-stream", {}});
  CurlHttpSession session;

  HttpRequest endless = get(server.url("/endless"));
  // This body has no end, so the bound has to be applied while the bytes arrive.
  endless.maximumBodyBytes = 1024 * 1024;
  const auto cut = session.send(endless, Cancellation());
  ASSERT_FALSE(cut);
  EXPECT_EQ(cut.error().kind, HttpFailure::Kind::tooLarge);

  HttpRequest declared = get(server.url("/declared"));
  // One byte less than the 4096 of the body. With the case below, where the bound is exactly 4096,
  // this fixes the limit as inclusive.
  declared.maximumBodyBytes = 4095;
  const auto refused = session.send(declared, Cancellation());
  ASSERT_FALSE(refused);
  EXPECT_EQ(refused.error().kind, HttpFailure::Kind::tooLarge);

  HttpRequest exact = get(server.url("/fits"));
  exact.maximumBodyBytes = 4096;
  const auto fits = session.send(exact, Cancellation());
  ASSERT_TRUE(fits) << fits.error().sentence;
  EXPECT_EQ(fits->body.size(), 4096u);
}

TEST(CurlHttpSession, AnAnswerThatStaysSilentTimesOut) {
  Server server;
  server.hold("/silent");
  CurlHttpSession session;
  HttpRequest request = get(server.url("/silent"));
  // The server takes the request and never answers, so this limit on silence is what ends the
  // wait.
  request.timeoutSeconds = 0.5;
  const auto result = session.send(request, Cancellation());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailure::Kind::timedOut);
}

TEST(CurlHttpSession, AnAnswerThatKeepsTricklingEndsAtItsDeadlineAndLeavesNoFile) {
  Server server;
  // A thousand bytes a fifth of a second apart: never idle, and 200 s in all.
  server.trickle("/trickle", 1000, std::chrono::milliseconds(200));
  CurlHttpSession session;
  TestSupport::TemporaryFolder folder;
  for (const bool saved : {false, true}) {
    HttpRequest request = get(server.url("/trickle"));
    // Bytes come every 0.2 s, so a limit of 30 s on silence never applies. The deadline counts the
    // whole transfer and ends it after 1 s, when about five of the thousand bytes have come.
    request.timeoutSeconds = 30;
    request.deadlineSeconds = 1;
    if (saved) request.saveTo = folder / "listing.json";
    const auto result = session.send(request, Cancellation());
    ASSERT_FALSE(result) << saved;
    EXPECT_EQ(result.error().kind, HttpFailure::Kind::overdue) << saved;
    // Matters for the second round, where the bytes received so far went to disk and must be
    // cleared away with the failure.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path())) << "the scratch file stays behind";
  }
}

TEST(CurlHttpSession, CancellingEndsATransferInFlightWhileOthersGoOn) {
  Server server;
  server.hold("/held");
  server.answer("/quick", {200, "quick", "text/plain", {}});
  CurlHttpSession session;
  Cancellation cancellation;
  // The token is captured by value, yet the cancel below reaches it: copies of a Cancellation
  // share one state.
  auto held = std::async(std::launch::async, [&session, &server, cancellation] {
    return session.send(get(server.url("/held")), cancellation);
  });
  // Without this wait the cancel could come before the transfer began, which is the other case,
  // checked at the end of the test.
  ASSERT_TRUE(server.waitForRequests("/held", 1));
  // Sent while the first request still hangs, so the session must not make one transfer wait for
  // another.
  const auto quick = session.send(get(server.url("/quick")), Cancellation());
  ASSERT_TRUE(quick) << quick.error().sentence;
  EXPECT_EQ(quick->body, "quick");

  cancellation.cancel();
  const auto result = held.get();
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailure::Kind::cancelled);

  // The token stays cancelled, so a later request that carries it fails at once; the single
  // request counted below is the earlier quick one.
  const auto early = session.send(get(server.url("/quick")), cancellation);
  ASSERT_FALSE(early);
  EXPECT_EQ(early.error().kind, HttpFailure::Kind::cancelled);
  EXPECT_EQ(server.requestCount("/quick"), 1) << "a cancelled token must not send";
}

TEST(CurlHttpSession, ManyThreadsSendAtOnce) {
  Server server;
  for (int i = 0; i < 5; ++i) {
    server.answer("/n" + std::to_string(i), {200, std::to_string(i), "text/plain", {}});
  }
  CurlHttpSession session;
  std::vector<std::future<Platform::HttpResult>> results;
  for (int i = 0; i < 5; ++i) {
    // The session is shared by reference, but the number is copied, because the loop moves on
    // while the thread runs.
    results.push_back(std::async(std::launch::async, [&session, &server, i] {
      return session.send(get(server.url("/n" + std::to_string(i))), Cancellation());
    }));
  }
  for (int i = 0; i < 5; ++i) {
    const auto answer = results[static_cast<std::size_t>(i)].get();
    ASSERT_TRUE(answer) << answer.error().sentence;
    // Every path answers with its own number, so answers swapped between threads would show.
    EXPECT_EQ(answer->body, std::to_string(i));
  }
}

TEST(CurlHttpSession, NoConnectionIsATransportFailure) {
  CurlHttpSession session;
  // Nothing listens on the port, so the connection is refused and there is no status to report.
  const auto result = session.send(
      get("http://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort()) + "/"),
      Cancellation());
  ASSERT_FALSE(result);
  EXPECT_EQ(result.error().kind, HttpFailure::Kind::transport);
}

TEST(CurlHttpSession, LoopbackBypassesTheProxy) {
  Server server;
  server.answer("/direct", {200, "direct", "text/plain", {}});
  const std::string proxy =
      "http://127.0.0.1:" + std::to_string(TestSupport::PageServer::closedPort());
  // libcurl reads this variable for plain http addresses. The proxy named has no listener, so a
  // request sent through it would fail, and an answer proves that the server was reached directly.
  setenv("http_proxy", proxy.c_str(), 1);
  CurlHttpSession session;
  const auto answer = session.send(get(server.url("/direct")), Cancellation());
  // Cleared before the first ASSERT, which may leave the test early and would otherwise pass the
  // setting on to later tests in the process.
  unsetenv("http_proxy");
  ASSERT_TRUE(answer) << answer.error().sentence;
  EXPECT_EQ(answer->body, "direct");
}

// An accepted request got the "secure" answer; a refused one failed as `refused`.
void expectSecureAnswerOr(const Platform::HttpResult& answer, bool accepted,
                          HttpFailure::Kind refused, const std::string& label) {
  // A failing ASSERT leaves only this function, so the caller's loop still goes on to its next
  // case.
  if (accepted) {
    ASSERT_TRUE(answer) << label << ": " << answer.error().sentence;
    EXPECT_EQ(answer->body, "secure") << label;
  } else {
    ASSERT_FALSE(answer) << label;
    EXPECT_EQ(answer.error().kind, refused) << label;
  }
}

TEST(CurlHttpSession, ChecksTheServersCertificateAndName) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  struct Case {
    const char* name;
    TestSupport::TestCertificates::Pair identity;
    bool trustTestAuthority;
    bool accepted;
  };
  const std::vector<Case> cases = {
      {"signed by the trusted authority", certificates.localhost(), true, true},
      {"signed for another name", certificates.otherName(), true, false},
      {"from an unknown authority", certificates.selfSigned(), true, false},
      {"the test authority, not trusted", certificates.localhost(), false, false},
  };
  for (const auto& c : cases) {
    // The identity is fixed when a server is made, and the trusted authority when a session is, so
    // each case needs a new pair.
    Server server(c.identity);
    server.answer("/secure", {200, "secure", "text/plain", {}});
    CurlHttpSession session(c.trustTestAuthority
                                ? std::optional<std::filesystem::path>(certificates.authority())
                                : std::nullopt);
    const auto answer = session.send(get(server.url("/secure")), Cancellation());
    expectSecureAnswerOr(answer, c.accepted, HttpFailure::Kind::tls, c.name);
    if (!c.accepted) {
      // The certificate is checked during the handshake, before the request is written, so a
      // server that is turned down never learns the path or the headers.
      EXPECT_EQ(server.requestCount("/secure"), 0) << c.name;
    }
  }
}

TEST(CurlHttpSession, HttpsOnlyRefusesPlainAddressesAndRedirectsToThem) {
  TestSupport::TemporaryFolder folder;
  const TestSupport::TestCertificates certificates(folder.path());
  Server plain;
  plain.answer("/landed", {200, "plain", "text/plain", {}});
  Server secure(certificates.localhost());
  secure.answer("/feed", {200, "secure", "text/plain", {}});
  // The first hop is secure and allowed; only the address it leads to breaks the rule, so checking
  // the caller's address alone would not do.
  secure.answer("/to-plain", {302, "", "text/plain", {{"Location", plain.url("/landed")}}});
  secure.answer("/to-secure", {302, "", "text/plain", {{"Location", "/feed"}}});
  CurlHttpSession session(certificates.authority());

  struct Case {
    std::string url;
    bool accepted;
  };
  const std::vector<Case> cases{
      {secure.url("/feed"), true},
      {secure.url("/to-secure"), true},
      {secure.url("/to-plain"), false},
      {plain.url("/landed"), false},
  };
  for (const auto& c : cases) {
    HttpRequest request = get(c.url);
    request.httpsOnly = true;
    expectSecureAnswerOr(session.send(request, Cancellation()), c.accepted,
                         HttpFailure::Kind::refusedScheme, c.url);
  }
  // Covers both refused cases, the direct address and the redirect. It has to come before the
  // request below, which does land on the plain server.
  EXPECT_EQ(plain.requestCount("/landed"), 0);
  // Without the option the same redirect is followed.
  const auto followed = session.send(get(secure.url("/to-plain")), Cancellation());
  ASSERT_TRUE(followed) << followed.error().sentence;
  EXPECT_EQ(followed->body, "plain");
}

// Lists whatever the folder holds, so a scratch file left beside the target shows up as well as
// the target itself.
std::vector<std::string> namesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  // directory_iterator gives entries in no set order, and the tests compare whole lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Gives an empty string for a file that is absent as well as for an empty one; binary mode keeps
// the bytes as they are.
std::string fileBytes(const std::filesystem::path& file) {
  std::ifstream stream(file, std::ios::binary);
  std::stringstream bytes;
  bytes << stream.rdbuf();
  return bytes.str();
}

TEST(CurlHttpSession, SavesAWholeBodyToItsFileAndACutOrFailedOneNowhere) {
  std::string body(300 * 1024, '\0');
  // The values run 0, 138, 25 and so on and repeat only every 251 bytes. That is no divisor of the
  // usual block sizes, so a block lost, doubled or swapped changes the content, and zero bytes
  // occur throughout.
  for (std::size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7919 % 251);
  Server server;
  server.answer("/archive", {200, body, "application/zip", {}});
  server.endless("/endless");
  server.hold("/silent");
  CurlHttpSession session;
  TestSupport::TemporaryFolder folder;
  const auto target = folder / "1.5.zip";

  HttpRequest whole = get(server.url("/archive"));
  whole.saveTo = target;
  // Exactly the body's size, so a bound that is just met must let the file through.
  whole.maximumBodyBytes = body.size();
  const auto saved = session.send(whole, Cancellation());
  ASSERT_TRUE(saved) << saved.error().sentence;
  EXPECT_EQ(saved->status, 200);
  // A saved body goes to the file only and is not held in the answer too.
  EXPECT_TRUE(saved->body.empty());
  EXPECT_EQ(fileBytes(target), body);
  // The target is the only name left, so the scratch file used during the transfer is gone.
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"1.5.zip"});

  struct Case {
    const char* name;
    std::string path;
    std::size_t limit;
    HttpFailure::Kind kind;
  };
  const std::vector<Case> cases{
      {"one byte past the bound", "/archive", body.size() - 1, HttpFailure::Kind::tooLarge},
      {"a body that never ends", "/endless", 1024 * 1024, HttpFailure::Kind::tooLarge},
      {"an answer that stays silent", "/silent", body.size(), HttpFailure::Kind::timedOut},
  };
  for (const auto& c : cases) {
    // Clears the file of the round before, so that an empty folder afterwards means neither a
    // target nor a scratch file was left.
    std::filesystem::remove(target);
    HttpRequest request = get(server.url(c.path));
    request.saveTo = target;
    request.maximumBodyBytes = c.limit;
    // Needed by the silent case, which would otherwise wait for the default limit; the other two
    // are meant to end on their size.
    request.timeoutSeconds = 0.5;
    const auto cut = session.send(request, Cancellation());
    ASSERT_FALSE(cut) << c.name;
    EXPECT_EQ(cut.error().kind, c.kind) << c.name;
    EXPECT_TRUE(namesIn(folder.path()).empty()) << c.name;
  }

  // A failed transfer leaves a file already there as it was.
  std::ofstream(target) << "earlier";
  HttpRequest refused = get(server.url("/endless"));
  refused.saveTo = target;
  refused.maximumBodyBytes = 4096;
  ASSERT_FALSE(session.send(refused, Cancellation()));
  // The old content survives only if the target is left alone until the new body is whole: opening
  // it for writing at the start would already have emptied it.
  EXPECT_EQ(fileBytes(target), "earlier");
  EXPECT_EQ(namesIn(folder.path()), std::vector<std::string>{"1.5.zip"});

  // A file that cannot be made fails before anything is sent.
  HttpRequest nowhere = get(server.url("/archive"));
  // The parent folder does not exist, and the session is expected to fail rather than create it.
  nowhere.saveTo = folder / "missing" / "1.5.zip";
  const auto unmade = session.send(nowhere, Cancellation());
  ASSERT_FALSE(unmade);
  EXPECT_EQ(unmade.error().kind, HttpFailure::Kind::transport);
  // The whole download and the one cut a byte short account for both requests; a third would mean
  // the server was asked before the file was opened.
  EXPECT_EQ(server.requestCount("/archive"), 2);
}

}  // namespace
