/*
 * Runs the library client against a local HTTPS server and checks both sides of each exchange: the
 * requests the server saw and the value or failure the caller got. Most tests script an answer for
 * a path first, then call the client, then read the recorded requests or the captured log. JSON
 * calls carry the account's token and map refusals to a problem that can be shown, while file
 * downloads go without the token and are judged by status and length. The fixture owns the server,
 * account and session, and some tests build a second client on the same session with another base
 * address.
 */
#include "BrevaneLibrary/LibraryAPI.h"

#include <gtest/gtest.h>

#include <future>
#include <optional>
#include <string>

#include "BrevaneLibrary/Tolvara.h"
#include "LibraryServer.h"
#include "Support/LogCapture.h"

namespace {

using BrevaneLibrary::LibraryAPI;
using BrevaneLibrary::Problem;
using BrevaneWeb::WebFailure;
using LibraryTests::LibraryServer;
using LibraryTests::reply;
using LibraryTests::Server;
using Platform::Cancellation;

// Keeps the "library" records in the order they were logged, so lines from other categories can't
// upset the exact comparisons in the tests.
std::vector<std::string> messages(const TestSupport::LogCapture& log) {
  std::vector<std::string> texts;
  for (const auto& record : log.records()) {
    if (record.category == "library") texts.push_back(record.message);
  }
  return texts;
}

TEST(LibraryAPI, GetsLibraryAndAppEndpointsWithASortedEncodedQuery) {
  LibraryServer library;
  const std::string tolvaras = LibraryServer::libraryPath("tolvaras");
  library.server.answer(tolvaras, reply(200, "{}"));
  library.server.answer("/api/mobile/v1/files/design-page", reply(200, "{\"url\":null}"));

  // The items are given with if_version first, but the target seen by the server has church_id
  // first.
  ASSERT_EQ(library.api.get("tolvaras", {{"if_version", "7"}, {"church_id", "c1"}}, Cancellation()),
            std::string("{}"));
  ASSERT_EQ(library.api.get("tolvaras", {{"church_id", "a&b=c +d/é#"}}, Cancellation()),
            std::string("{}"));
  ASSERT_EQ(library.api.app("files/design-page", {{"page_index", "0"}, {"design_id", "g1"}},
                            Cancellation()),
            std::string("{\"url\":null}"));

  const auto seen = library.server.requests(tolvaras);
  // The count is asserted before indexing, because reading seen[1] from a shorter list would be
  // undefined.
  ASSERT_EQ(seen.size(), 2u);
  EXPECT_EQ(seen[0].target, tolvaras + "?church_id=c1&if_version=7");
  // An unescaped & would start a second item and an unescaped # would end the query. A space
  // becomes %20 and a real plus %2B, so the two can't be confused, and é becomes its two UTF-8
  // bytes, %C3%A9.
  EXPECT_EQ(seen[1].target, tolvaras + "?church_id=a%26b%3Dc%20%2Bd%2F%C3%A9%23");
  EXPECT_EQ(seen[0].method, "GET");
  EXPECT_EQ(seen[0].header("Content-Type"), std::nullopt);
  EXPECT_EQ(seen[0].header("Authorization"), "Bearer token");
  const auto app = library.server.requests("/api/mobile/v1/files/design-page");
  ASSERT_EQ(app.size(), 1u);
  EXPECT_EQ(app[0].target, "/api/mobile/v1/files/design-page?design_id=g1&page_index=0");
}

TEST(LibraryAPI, PostsOneJsonObjectInTheOrderGiven) {
  LibraryServer library;
  const std::string path = LibraryServer::libraryPath("tolvaras/download");
  library.server.answer(path, reply(200, "{\"files\":[]}"));

  const auto answer = library.api.post(
      "tolvaras/download",
      {{"slug", "easter"}, {"church_id", "c1"}, {"folders", std::vector<std::string>{"broadcast"}}},
      Cancellation());
  ASSERT_EQ(answer, std::string("{\"files\":[]}"));
  const auto seen = library.server.requests(path);
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].method, "POST");
  EXPECT_EQ(seen[0].header("Content-Type"), "application/json");
  // Unlike the query items, the members aren't sorted: slug stays ahead of church_id. The vector
  // of strings becomes a JSON array.
  EXPECT_EQ(seen[0].body, R"({"slug":"easter","church_id":"c1","folders":["broadcast"]})");

  // The byte 0xFF can't occur in UTF-8, so this value has no valid JSON text. The error is a
  // Platform::Failure rather than a Problem, and the request count stays at 1 because nothing was
  // sent.
  const auto invalid = library.api.post("tolvaras/download", {{"slug", "\xff"}}, Cancellation());
  ASSERT_FALSE(invalid);
  EXPECT_TRUE(std::holds_alternative<Platform::Failure>(invalid.error()));
  EXPECT_EQ(library.server.requestCount(path), 1);
}

TEST(LibraryAPI, AWebAddressWithAPathOrATrailingSlashAddsTheLibraryBelowIt) {
  LibraryServer library;
  library.server.answer("/web/api/mobile/v1/library/slides", reply(200, "ok"));
  // All three bases must lead to the one path answered above, so one trailing slash or two must
  // not leave an extra slash in the joined address.
  for (const std::string base : {"/web", "/web/", "/web//"}) {
    SCOPED_TRACE(base);
    const LibraryAPI api(
        std::make_shared<TestSupport::ScriptedWebAccount>(library.server.url(base)),
        library.session);
    EXPECT_EQ(api.get("slides", {}, Cancellation()), std::string("ok"));
  }
}

TEST(LibraryAPI, ARefusedAnswerIsMappedAndLoggedOnceWithoutTheToken) {
  LibraryServer library;
  // Both tokens contain the word "secret", so a single search at the end of the test finds either
  // of them in a log line.
  library.account->script(false, std::string("held-secret-token"));
  library.account->script(true, std::string("fresh-secret-token"));
  const std::string slides = LibraryServer::libraryPath("slides");
  library.server.answer(slides, reply(500, ""));
  library.server.answer(LibraryServer::libraryPath("designs"),
                        reply(403, R"({"error":{"code":"forbidden","message":"No"}})"));
  // A first 401 forces a fresh token; the second try succeeds.
  library.server.on(LibraryServer::libraryPath("tolvaras"), [](const Server::Request& request) {
    // Success depends on the second token, so a retry that sent the first one again would get
    // another 401.
    if (request.header("Authorization") == "Bearer fresh-secret-token") return reply(200, "{}");
    return reply(401, R"({"error":{"code":"invalid_token"}})");
  });

  // The capture starts before the call that recovers from its 401. That call adds no line to the
  // expected list, so a retry that succeeds is not logged as a failure.
  TestSupport::LogCapture log;
  EXPECT_EQ(library.api.get("tolvaras", {}, Cancellation()), std::string("{}"));
  EXPECT_EQ(library.server.requestCount(LibraryServer::libraryPath("tolvaras")), 2);
  const auto unavailable = library.api.get("slides", {{"church_id", "c1"}}, Cancellation());
  ASSERT_FALSE(unavailable);
  // The empty body names no code, so "unavailable" is filled in from the status 500.
  EXPECT_EQ(unavailable.error(),
            WebFailure(Problem(Problem::Kind::retry, Problem::unavailable.message, "unavailable")));
  const auto forbidden = library.api.get("designs", {}, Cancellation());
  ASSERT_FALSE(forbidden);
  // The code "forbidden" picks the client's own sentence, and the server's message "No" is
  // dropped.
  EXPECT_EQ(forbidden.error(),
            WebFailure(Problem(Problem::Kind::refused,
                               "Your account can't see this church's content.", "forbidden")));

  // The connection itself fails here, so there is no HTTP status and the log line says "status
  // none".
  const LibraryAPI unreached(
      std::make_shared<TestSupport::ScriptedWebAccount>("https://127.0.0.1:1/"), library.session);
  const auto offline = unreached.get("slides", {}, Cancellation());
  ASSERT_FALSE(offline);
  EXPECT_EQ(offline.error(), WebFailure(Problem::offline));

  EXPECT_EQ(messages(log), (std::vector<std::string>{
                               "/api/mobile/v1/library/slides failed: status 500, code unavailable",
                               "/api/mobile/v1/library/designs failed: status 403, code forbidden",
                               "/api/mobile/v1/library/slides failed: status none, code network",
                           }));
  // This looks through records of every category, not just those that messages() keeps.
  for (const auto& record : log.records()) {
    EXPECT_EQ(record.message.find("secret"), std::string::npos) << record.message;
  }
}

TEST(LibraryAPI, TheTokenNeverFollowsARedirectToAnotherHostNorAnyToALocalFile) {
  LibraryServer library;
  library.account->script(false, std::string("secret-token"));
  const std::string port = std::to_string(library.server.port());
  // The server's own addresses use the numeric loopback address, so localhost on the same port is
  // another host by name although the same server answers. The redirect is followed, but the
  // request to /moved must arrive without the token.
  library.server.answer(LibraryServer::libraryPath("slides"),
                        reply(302, "", {{"Location", "https://localhost:" + port + "/moved"}}));
  library.server.answer("/moved", reply(200, "{}"));
  library.server.answer(LibraryServer::libraryPath("designs"),
                        reply(302, "", {{"Location", "file:///etc/passwd"}}));

  EXPECT_EQ(library.api.get("slides", {}, Cancellation()), std::string("{}"));
  const auto moved = library.server.requests("/moved");
  ASSERT_EQ(moved.size(), 1u);
  EXPECT_EQ(moved[0].header("Authorization"), std::nullopt);

  const auto local = library.api.get("designs", {}, Cancellation());
  ASSERT_FALSE(local);
  // The redirect to a file address is not followed, and the caller sees the same problem as for a
  // failed connection.
  EXPECT_EQ(local.error(), WebFailure(Problem::offline));
}

TEST(LibraryAPI, TheServersCertificateMustComeFromATrustedAuthorityForItsName) {
  LibraryServer library;
  // The folder is declared before the certificates made in it, so it is destroyed after them.
  TestSupport::TemporaryFolder otherFolder;
  const TestSupport::TestCertificates other(otherFolder.path());
  struct Case {
    const char* name;
    const TestSupport::TestCertificates::Pair& identity;
  };
  const Case cases[] = {
      {"another authority", other.localhost()},
      {"another name", library.certificates.otherName()},
      {"self-signed", library.certificates.selfSigned()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Server server(c.identity);
    server.answer(LibraryServer::libraryPath("slides"), reply(200, "{}"));
    const LibraryAPI api(std::make_shared<TestSupport::ScriptedWebAccount>(server.url("/")),
                         library.session);
    const auto answer = api.get("slides", {}, Cancellation());
    ASSERT_FALSE(answer);
    EXPECT_EQ(answer.error(), WebFailure(Problem::offline));
    // A count of zero shows that the connection ended before any request, and so before the token
    // could be sent.
    EXPECT_EQ(server.requestCount(LibraryServer::libraryPath("slides")), 0);
  }
}

TEST(LibraryAPI, BadAnswersGiveTheirProblemAndNeverCrash) {
  LibraryServer library;
  const std::string path = LibraryServer::libraryPath("tolvaras");
  struct Case {
    const char* name;
    Server::Answer answer;
    Problem problem;
  };
  const Problem generic400(Problem::Kind::refused,
                           "Brevane couldn't do that (error 400). Try again, or update Tessary.");
  // The 100,000 nested brackets would exhaust the stack of a parser that recursed without a limit.
  // In the invalid UTF-8, C3 opens a two-byte character but 28 can't continue one. The slide count
  // is about 1e20, above the 64-bit maximum of roughly 1.8e19. An error object sent with status
  // 200 is not treated as a refusal; it fails as an unreadable listing.
  const Case cases[] = {
      {"not JSON", reply(200, "<html>Hello</html>"), Problem::unreadable},
      {"an array", reply(200, "[]"), Problem::unreadable},
      {"an error answered with 200", reply(200, R"({"error":"not_found"})"), Problem::unreadable},
      {"an error as text", reply(400, R"({"error":"not_found"})"), generic400},
      {"deeply nested arrays", reply(200, std::string(100'000, '[') + std::string(100'000, ']')),
       Problem::unreadable},
      {"deeply nested refusal", reply(400, std::string(100'000, '[') + std::string(100'000, ']')),
       generic400},
      {"invalid UTF-8",
       reply(200, "{\"packs\":[{\"slug\":\"\xc3\x28\",\"name\":\"n\",\"built_at\":\"b\"}]}"),
       Problem::unreadable},
      {"an integer out of range",
       reply(
           200,
           R"({"packs":[{"slug":"s","name":"n","built_at":"b","slide_count":99999999999999999999}]})"),
       Problem::unreadable},
      {"a null member", reply(200, R"({"packs":[{"slug":null,"name":"n","built_at":"b"}]})"),
       Problem::unreadable},
      {"a missing member", reply(200, R"({"packs":[{"name":"n","built_at":"b"}]})"),
       Problem::unreadable},
      {"a body cut short", reply(200, R"({"packs":[{"slug":"s","na)"), Problem::unreadable},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    library.server.answer(path, c.answer);
    // get returns a 200 body without checking that it is JSON, so those cases fail in decode.
    // and_then skips decode when get has already failed, which lets the problem of a 400 through
    // unchanged.
    const auto listing =
        library.api.get("tolvaras", {}, Cancellation()).and_then([](const std::string& body) {
          return LibraryAPI::decode<BrevaneLibrary::TolvaraListing>(body, "library/tolvaras");
        });
    ASSERT_FALSE(listing);
    EXPECT_EQ(listing.error(), WebFailure(c.problem));
  }
  // An answer of any length is cut off once it passes the bound, long before it is whole.
  library.server.endless(path);
  // decode takes no part here: get itself gives up and reports the answer as unreadable.
  const auto endless = library.api.get("tolvaras", {}, Cancellation());
  ASSERT_FALSE(endless);
  EXPECT_EQ(endless.error(), WebFailure(Problem::unreadable));
}

TEST(LibraryAPI, DownloadsAFileOnlyWhenItArrivesWhole) {
  LibraryServer library;
  const std::string hundred(100, 'x');
  library.server.answer("/files/whole", reply(200, hundred));
  library.server.answer("/files/partial", reply(206, hundred));
  library.server.answer("/files/missing", reply(404, "gone"));
  library.server.answer("/files/empty", reply(200, ""));
  library.server.answer("/files/to-file", reply(302, "", {{"Location", "file:///etc/passwd"}}));
  library.server.endless("/files/endless");
  const auto url = [&library](const std::string& path) { return library.server.url(path); };
  const Problem unfinished(Problem::Kind::retry, "The download didn't finish. Try again.");

  struct Case {
    const char* name;
    std::string url;
    // No value means there is no length to compare with, while 0 is a real length that an empty
    // body meets.
    std::optional<std::int64_t> bytes;
    std::optional<std::string> body;  // none when it fails with `unfinished`
    // The end of the expected log line, after "failed: ". It stays empty for downloads that
    // succeed, which must log nothing.
    std::string logged;
  };
  // The file has 100 bytes. With 101 expected, the shortfall shows only once the answer is
  // complete, so status 200 is logged. With 99 expected, the transfer stops on passing that length
  // and no status is logged. A 206 is refused even though its body is 100 bytes long, because it
  // stands for part of a file.
  const Case cases[] = {
      {"exact length", url("/files/whole"), 100, hundred, ""},
      {"no expected length", url("/files/whole"), std::nullopt, hundred, ""},
      {"an empty file of length 0", url("/files/empty"), 0, "", ""},
      {"one byte short", url("/files/whole"), 101, std::nullopt, "status 200, code short_file"},
      {"one byte too many", url("/files/whole"), 99, std::nullopt, "status none, code too_large"},
      {"a partial answer", url("/files/partial"), std::nullopt, std::nullopt,
       "status 206, code none"},
      {"not found", url("/files/missing"), std::nullopt, std::nullopt, "status 404, code none"},
      {"an endless body with its length", url("/files/endless"), 1000, std::nullopt,
       "status none, code too_large"},
      {"a local file", "file:///etc/passwd", std::nullopt, std::nullopt,
       "status none, code scheme"},
      {"a redirect to a local file", url("/files/to-file"), std::nullopt, std::nullopt,
       "status none, code scheme"},
      {"a length beyond the bound", url("/files/whole"), LibraryAPI::fileBytesLimit + 1,
       std::nullopt, "status none, code too_large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new capture for each case keeps earlier failures out of the comparison.
    TestSupport::LogCapture log;
    const auto file = library.api.file(c.url, c.bytes, Cancellation());
    if (c.body) {
      EXPECT_EQ(file, *c.body);
      EXPECT_TRUE(messages(log).empty());
    } else {
      ASSERT_FALSE(file);
      EXPECT_EQ(file.error(), WebFailure(unfinished));
      // A file address has no host, so its line has nothing between "on " and " failed". The
      // redirected case still names the server, since the line gives the host that was asked for
      // and not the redirect's target.
      const bool local = c.url.starts_with("file:");
      EXPECT_EQ(messages(log),
                std::vector<std::string>{"file on " + std::string(local ? "" : "127.0.0.1") +
                                         " failed: " + c.logged});
    }
  }
  // Refused before fetching: the beyond-the-bound case sent nothing more.
  EXPECT_EQ(library.server.requestCount("/files/whole"), 4);
  // Files are fetched without the account's token.
  EXPECT_EQ(library.server.requests("/files/whole")[0].header("Authorization"), std::nullopt);
  // The missing header alone wouldn't show this: the account wasn't even asked for its held token.
  EXPECT_EQ(library.account->heldTokenCalls(), 0);

  TestSupport::LogCapture log;
  const auto unreached = library.api.file("https://127.0.0.1:1/x", std::nullopt, Cancellation());
  ASSERT_FALSE(unreached);
  // A connection that fails gives the offline problem, not the unfinished one used for bad
  // answers.
  EXPECT_EQ(unreached.error(), WebFailure(Problem::offline));
  EXPECT_EQ(messages(log),
            std::vector<std::string>{"file on 127.0.0.1 failed: status none, code network"});
}

TEST(LibraryAPI, ACancelledDownloadIsACancellation) {
  LibraryServer library;
  library.server.hold("/files/held");
  Cancellation cancellation;
  // std::launch::async starts the download on its own thread at once. A deferred task would not
  // run until get(), so the wait below would see no request. The future is declared after the
  // objects its task refers to, so it is destroyed first, and its destructor waits for the task.
  auto download = std::async(std::launch::async, [&] {
    return library.api.file(library.server.url("/files/held"), std::nullopt, cancellation);
  });
  // Waiting for the request to arrive makes the cancellation hit a download in progress rather
  // than one not yet begun.
  ASSERT_TRUE(library.server.waitForRequests("/files/held", 1));
  cancellation.cancel();
  const auto file = download.get();
  ASSERT_FALSE(file);
  // The caller can tell this from the "didn't finish" problem, so a cancelled download need not be
  // shown as an error.
  EXPECT_TRUE(BrevaneWeb::isCancellation(file.error()));
}

}  // namespace
