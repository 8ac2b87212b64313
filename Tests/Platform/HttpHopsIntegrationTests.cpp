/*
 * Sends requests through one curl session to local servers that answer with redirects, and judges
 * the hops by what the servers recorded as well as by what the session returned. A fixture runs
 * two secure servers and a plain one, which share a landing path, so a test learns where a request
 * ended up by asking which server saw it. The first test covers where a redirect may lead, the
 * second which credentials go along.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Http/CurlHttpSession.h"
#include "Support/Nginx/TestCertificates.h"
#include "Support/TemporaryFolder.h"
#include "Support/Web/LocalWebServer.h"

namespace {

using Platform::Cancellation;
using Platform::CurlHttpSession;
using Platform::HttpFailure;
using Platform::HttpRequest;
using Server = TestSupport::LocalWebServer;

// A secure service whose paths redirect elsewhere, and the places they lead to: plain http on
// this computer, a second secure server on another port, the same server under another name.
struct RedirectingService {
  // Members are built in this order: the certificates are written into the folder, and the servers
  // and the session take their files from the certificates. Destruction runs backwards, so the
  // folder outlives them all.
  TestSupport::TemporaryFolder folder;
  TestSupport::TestCertificates certificates{folder.path()};
  Server secure{certificates.localhost()};
  Server otherPort{certificates.localhost()};
  Server plain;
  CurlHttpSession session{certificates.authority()};

  RedirectingService() {
    for (Server* server : {&secure, &otherPort, &plain})
      server->answer("/landed", {200, "landed", "text/plain", {}});
    const std::string plainPort = std::to_string(plain.port());
    redirect("/to-loopback-http", plain.url("/landed"));
    // The query holds a marker the first test looks for in the refusal's sentence, to show that
    // the address is not quoted in full.
    redirect("/to-every-interface", "http://0.0.0.0:" + plainPort + "/landed?X-Signature=s3cr3t");
    redirect("/to-another-port", otherPort.url("/landed"));
    redirect("/to-another-name", "https://localhost:" + std::to_string(secure.port()) + "/landed");
    redirect("/to-same-host", "/landed");
    redirect("/loop", "/loop");
    // The hop that breaks the rule comes after one that keeps it.
    redirect("/via-another-port", otherPort.url("/onward"));
    otherPort.answer(
        "/onward",
        {307, "", "text/plain", {{"Location", "http://0.0.0.0:" + plainPort + "/landed"}}});
  }

  // 307 keeps the method and the body, so every hop is offered the whole request.
  void redirect(const std::string& path, const std::string& location) {
    secure.answer(path, {307, "", "text/plain", {{"Location", location}}});
  }

  // Summed over the three servers, so a difference shows that a request landed, whichever server
  // it reached.
  int landings() {
    return secure.requestCount("/landed") + otherPort.requestCount("/landed") +
           plain.requestCount("/landed");
  }
};

TEST(CurlHttpSessionHops, EveryHopKeepsTheAddressRuleBeforeAnythingIsSentToIt) {
  RedirectingService service;
  enum class Ends { landed, refused, tooManyHops };
  struct Case {
    const char* name;
    std::string path;
    bool httpsOnly;
    Ends ends;
    // Null where no landing is expected; only the landed branch reads it.
    Server* landsOn;
  };
  const std::vector<Case> cases{
      {"plain http on this computer", "/to-loopback-http", false, Ends::landed, &service.plain},
      {"plain http on this computer, https only", "/to-loopback-http", true, Ends::refused,
       nullptr},
      {"plain http to every interface", "/to-every-interface", false, Ends::refused, nullptr},
      {"a later hop to every interface", "/via-another-port", false, Ends::refused, nullptr},
      {"https on another port", "/to-another-port", true, Ends::landed, &service.otherPort},
      {"https under another name", "/to-another-name", true, Ends::landed, &service.secure},
      {"a redirect loop", "/loop", false, Ends::tooManyHops, nullptr},
  };
  for (const std::string method : {"GET", "POST", "PUT"}) {
    for (const auto& c : cases) {
      const std::string label = method + " " + c.name;
      // The cases share one service and its counts only grow, so a refusal is judged by the
      // difference and not by zero.
      const int landedBefore = service.landings();
      HttpRequest request;
      request.url = service.secure.url(c.path);
      request.method = method;
      request.httpsOnly = c.httpsOnly;
      // A GET keeps its empty body, which the landed branch then expects the server to have seen.
      if (method != "GET") request.body = "the recording's bytes";
      const auto answer = service.session.send(request, Cancellation());
      switch (c.ends) {
        case Ends::landed: {
          ASSERT_TRUE(answer) << label << ": " << answer.error().sentence;
          EXPECT_EQ(answer->body, "landed") << label;
          // Earlier cases landed on the same servers, so the last request recorded is the one this
          // case sent.
          const auto seen = c.landsOn->requests("/landed");
          ASSERT_FALSE(seen.empty()) << label;
          EXPECT_EQ(seen.back().method, method) << label;
          EXPECT_EQ(seen.back().body, request.body) << label;
          break;
        }
        case Ends::refused:
          ASSERT_FALSE(answer) << label;
          EXPECT_EQ(answer.error().kind, HttpFailure::Kind::refusedScheme) << label;
          EXPECT_TRUE(answer.error().sentence.starts_with("The web request was redirected to "))
              << label << ": " << answer.error().sentence;
          EXPECT_EQ(answer.error().sentence.find("s3cr3t"), std::string::npos) << label;
          // In the two-hop case the permitted hop to /onward may well be sent; it does not count
          // here, since landings looks at /landed alone.
          EXPECT_EQ(service.landings(), landedBefore) << label << ": a request reached the hop";
          break;
        case Ends::tooManyHops:
          ASSERT_FALSE(answer) << label;
          // Each address in the loop is allowed in itself, so running out of hops is a transport
          // failure and not a refused scheme.
          EXPECT_EQ(answer.error().kind, HttpFailure::Kind::transport) << label;
          break;
      }
    }
  }
  // Each of the three methods runs the loop once, with one first request and at most ten
  // redirects: 3 × (1 + 10) = 33.
  EXPECT_LE(service.secure.requestCount("/loop"), 3 * 11) << "the hops are bounded";
}

TEST(CurlHttpSessionHops, CredentialsFollowARedirectOnlyToTheSameHostPortAndScheme) {
  RedirectingService service;
  struct Case {
    const char* name;
    std::string path;
    Server* landsOn;
    bool keepsCredentials;
  };
  const std::vector<Case> cases{
      {"the same host", "/to-same-host", &service.secure, true},
      {"another port", "/to-another-port", &service.otherPort, false},
      {"another name", "/to-another-name", &service.secure, false},
      {"another scheme", "/to-loopback-http", &service.plain, false},
  };
  for (const auto& c : cases) {
    HttpRequest request;
    request.url = service.secure.url(c.path);
    request.method = "POST";
    request.body = "{}";
    request.headers = {{"Authorization", "Bearer secret"}, {"Cookie", "session=secret"}};
    const auto answer = service.session.send(request, Cancellation());
    ASSERT_TRUE(answer) << c.name << ": " << answer.error().sentence;
    const auto seen = c.landsOn->requests("/landed");
    ASSERT_FALSE(seen.empty()) << c.name;
    // Compares against nullopt where credentials must be dropped, so a header that arrived with an
    // empty value would fail too.
    const auto expected = [&c](const char* value) {
      return c.keepsCredentials ? std::optional<std::string>(value) : std::nullopt;
    };
    EXPECT_EQ(seen.back().header("Authorization"), expected("Bearer secret")) << c.name;
    EXPECT_EQ(seen.back().header("Cookie"), expected("session=secret")) << c.name;
  }
}

}  // namespace
