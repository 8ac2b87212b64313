#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "RedactionCases.h"
#include "StreamBase/Coding/Encoding.h"
#include "SupportKit/Redact.h"

namespace {

using SupportKit::Redact::text;

void expectRedactions(const std::vector<RedactionCases::Case>& cases) {
  for (const RedactionCases::Case& each : cases) {
    EXPECT_EQ(text(each.input), each.redacted) << "input: " << each.input;
  }
}

TEST(Redact, StreamingAddressesKeepOnlySchemeAndHost) {
  expectRedactions(RedactionCases::streamingAddresses);
}

TEST(Redact, BearerTokensAndBasicCredentials) { expectRedactions(RedactionCases::credentials); }

TEST(Redact, NamedSecretsLoseTheirValuesOnly) { expectRedactions(RedactionCases::namedSecrets); }

TEST(Redact, SecretNamesInOneWordSnakeKebabAndCamelCase) {
  expectRedactions(RedactionCases::secretNameForms);
}

TEST(Redact, WebAddressesLoseTheirQuery) { expectRedactions(RedactionCases::webAddressQueries); }

TEST(Redact, StreamKeysAndGroupedKeys) { expectRedactions(RedactionCases::streamAndGroupedKeys); }

TEST(Redact, LeavesOtherTextAlone) {
  expectRedactions(RedactionCases::unchanged);
  EXPECT_EQ(text("bad \xff byte"), "bad \xef\xbf\xbd byte");
}

TEST(Redact, JsonValuesStayJson) {
  using StreamBase::Json;
  const Json value = Json::parse(
      R"j({"streamId":1,"nested":{"password":"two words","list":["rtmp://h/k",{"token":true}]},
          "rtmp://h/p":"key","note":"stream key=abc","api_key":null,"secret":"","token":{"a":1}})j");
  EXPECT_EQ(
      StreamBase::jsonText(SupportKit::Redact::json(value)),
      R"j({"streamId":"(hidden)","nested":{"password":"(hidden)","list":["rtmp://h/(hidden)",)j"
      R"j({"token":"(hidden)"}]},"rtmp://h/(hidden)":"key","note":"stream key=(hidden)",)j"
      R"j("api_key":null,"secret":"","token":{"a":1}})j");
}

TEST(Redact, SecretNames) {
  for (const char* name : {"token", "streamKey", "stream key", "Stream-Name", "publishingName",
                           "access_token", "refreshToken", "client-secret", "apiKey", "PASSWORD"}) {
    EXPECT_TRUE(SupportKit::Redact::isSecretName(name)) << name;
  }
  for (const char* name : {"tokens", "key", "streamer", "password hint", "name", "kind"}) {
    EXPECT_FALSE(SupportKit::Redact::isSecretName(name)) << name;
  }
}

// The log writers redact on threads of their own. A second thread that starts redacting after
// the first has, ordered by nothing but time (a relaxed flag), must see the compiled patterns
// and ICU's shared matcher data whole; the thread sanitizer's build checks that it does.
TEST(Redact, ALaterThreadUsesThePatternsAnEarlierOneCompiled) {
  std::atomic<bool> firstDone = false;
  std::thread first([&] {
    EXPECT_EQ(text("token=abc"), "token=(hidden)");
    firstDone.store(true, std::memory_order_relaxed);
  });
  std::thread later([&] {
    while (!firstDone.load(std::memory_order_relaxed)) std::this_thread::yield();
    EXPECT_TRUE(SupportKit::Redact::isSecretName("token"));
  });
  first.join();
  later.join();
}

}  // namespace
