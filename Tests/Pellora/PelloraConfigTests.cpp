/*
 * Checks how a PelloraConfig chooses its addresses and key from two maps, the environment and the
 * build information, and when it falls back to the built-in addresses. Most cases are rows of a
 * table: each builds a config from its own maps and compares the resulting text, so no row depends
 * on another. The last test goes on from a chosen base to the addresses that sermonPage and
 * WebAddress build on it.
 */
#include "Pellora/PelloraConfig.h"

#include <gtest/gtest.h>

#include "Pellora/WebAddress.h"

namespace Pellora {
namespace {

using Info = SupportKit::AppVersion::Info;
// Taken from the class, so the rows that expect a fallback follow a change of the built-in
// address.
const std::string builtInWeb(PelloraConfig::builtInWebURL);
const std::string builtInSupabase(PelloraConfig::builtInSupabaseURL);

// A variable that is present decides even when blank: "   " leads to the built-in address, not to
// the one in the build information.
TEST(PelloraConfig, ReadsTheEnvironmentBeforeTheBuildInformation) {
  const struct {
    const char* what;
    PelloraConfig::Environment environment;
    Info info;
    std::string webURL;
  } cases[] = {
      {"nothing configured", {}, {}, builtInWeb},
      {"trimmed", {{"QOV_WEB_URL", "  https://web.example/ \n"}}, {}, "https://web.example/"},
      {"from the information", {}, {{"QovWebURL", "https://info.example"}}, "https://info.example"},
      {"environment wins",
       {{"QOV_WEB_URL", "https://env.example"}},
       {{"QovWebURL", "https://info.example"}},
       "https://env.example"},
      {"a blank variable decides",
       {{"QOV_WEB_URL", "   "}},
       {{"QovWebURL", "https://info.example"}},
       builtInWeb},
      {"not a text", {}, {{"QovWebURL", 42}}, builtInWeb},
      {"not an address", {{"QOV_WEB_URL", "web example"}}, {}, builtInWeb},
  };
  // The rows use EXPECT, so one that fails is named by its text and the rest still run.
  for (const auto& each : cases) {
    const PelloraConfig config(each.environment, each.info);
    EXPECT_EQ(config.webURL.absoluteString, each.webURL) << each.what;
  }
}

// Unlike the addresses, the key has no built-in value to fall back to. The number 12 gives an
// empty key, not "12", and a text is trimmed.
TEST(PelloraConfig, TheKeyIsEmptyUnlessItIsAText) {
  EXPECT_EQ(PelloraConfig({}, {}).supabaseKey, "");
  EXPECT_EQ(PelloraConfig({}, {{"QovSupabasePublishableKey", 12}}).supabaseKey, "");
  EXPECT_EQ(PelloraConfig({}, {{"QovSupabasePublishableKey", " pk_1 "}}).supabaseKey, "pk_1");
  EXPECT_EQ(PelloraConfig({{"QOV_SUPABASE_PUBLISHABLE_KEY", "pk_2"}}, {}).supabaseKey, "pk_2");
  EXPECT_EQ(PelloraConfig({}, {}).supabaseURL.absoluteString, builtInSupabase);
  EXPECT_EQ(
      PelloraConfig({{"QOV_SUPABASE_URL", "https://sb.example"}}, {}).supabaseURL.absoluteString,
      "https://sb.example");
}

// Tokens travel to these addresses: plain http only to this computer.
TEST(PelloraConfig, AnAddressIsHttpsOrHttpToThisComputer) {
  const struct {
    std::string address;
    bool kept;
  } cases[] = {
      {"https://auth.example.org", true},      {"HTTPS://auth.example.org", true},
      {"http://127.0.0.1:8080", true},         {"http://127.45.0.3/base", true},
      {"http://localhost:9000", true},         {"http://[::1]:9000", true},
      {"http://auth.example.org", false},      {"http://128.0.0.1", false},
      {"http://127.0.0.1.example.org", false}, {"ftp://127.0.0.1", false},
      {"file:///etc/passwd", false},           {"javascript:alert(1)", false},
      {"http://localhost.example.org", false}, {"http://[::2]", false},
  };
  for (const auto& each : cases) {
    const PelloraConfig config({{"QOV_SUPABASE_URL", each.address}}, {});
    EXPECT_EQ(config.supabaseURL.absoluteString, each.kept ? each.address : builtInSupabase)
        << each.address;
  }
}

TEST(PelloraConfig, AddressesAreBasesForPathsAppended) {
  // With or without its closing slash, the base must give the same page, with exactly one slash at
  // the join.
  for (const std::string base : {"https://web.example", "https://web.example/"}) {
    const PelloraConfig config({{"QOV_WEB_URL", base}}, {});
    EXPECT_EQ(config.sermonPage("s-1").absoluteString, "https://web.example/rozuva/pellora/s-1");
    // A dot segment would lead out of the sermon pages.
    EXPECT_EQ(config.sermonPage("..").absoluteString, "https://web.example/rozuva/pellora/%2E%2E");
    EXPECT_EQ(config.sermonPage(".").absoluteString, "https://web.example/rozuva/pellora/%2E");
  }
  // The base's own path stays in front: "/project/" is extended, not replaced.
  EXPECT_EQ(WebAddress::appending(Platform::Url("https://sb.example/project/"), "auth/v1/token")
                .absoluteString,
            "https://sb.example/project/auth/v1/token");
  // The space becomes %20 and the "&" inside the value %26, so it cannot begin another parameter.
  // A name without a value is written without "=".
  EXPECT_EQ(WebAddress::withQuery(Platform::Url("https://sb.example/rest"),
                                  {{"owner_id", "eq.u 1&x"}, {"bare", std::nullopt}})
                .absoluteString,
            "https://sb.example/rest?owner_id=eq.u%201%26x&bare");
}

}  // namespace
}  // namespace Pellora
