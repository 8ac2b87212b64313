/*
 * Checks the app's side of the browser sign-in without a network: the random verifier and state,
 * the challenge made from the verifier, the page address that carries them out and the callback
 * address that brings a code back. The state links the last two: a code is taken only from a
 * callback that returns the state of the same object.
 */
#include "Pellora/BrowserSignIn.h"

#include <gtest/gtest.h>

#include <set>

#include "Pellora/WebAddress.h"

namespace Pellora {
namespace {

TEST(BrowserSignIn, RandomValuesAreBase64UrlOf32Bytes) {
  std::set<std::string> seen;
  for (int draw = 0; draw < 50; ++draw) {
    const BrowserSignIn signIn;
    for (const std::string& value : {signIn.verifier, signIn.state}) {
      // 32 bytes are 256 bits; at 6 bits a character that takes 43 characters, without padding.
      EXPECT_EQ(value.size(), 43u);
      EXPECT_EQ(value.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                                        "0123456789-_"),
                std::string::npos)
          << value;
      seen.insert(value);
    }
  }
  // 50 draws of two values give 100 different strings, so a verifier never equals its state
  // either.
  EXPECT_EQ(seen.size(), 100u);
}

TEST(BrowserSignIn, TheChallengeIsTheS256OfTheVerifier) {
  // RFC 7636, appendix B.
  const BrowserSignIn signIn("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", "s");
  EXPECT_EQ(signIn.challenge(), "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
}

TEST(BrowserSignIn, ThePageCarriesTheChallengeAndTheStateOnly) {
  const PelloraConfig config({{"QOV_WEB_URL", "https://web.example/"}}, {});
  const BrowserSignIn signIn("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk", "state-1");
  // The base address ends in a slash, which is not doubled. The verifier stays out of the address;
  // only its hash is sent.
  EXPECT_EQ(
      signIn.url(config, false).absoluteString,
      "https://web.example/connect/tessary?challenge=E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-"
      "cM&state=state-1");
  const auto items = WebAddress::queryItems(signIn.url(config, true).absoluteString);
  ASSERT_TRUE(items);
  EXPECT_EQ(*items,
            (std::vector<WebAddress::QueryItem>{
                {"challenge", signIn.challenge()}, {"state", "state-1"}, {"start", "signup"}}));
}

TEST(BrowserSignIn, TakesTheCodeOnlyFromAnAnswerToThisSignIn) {
  const BrowserSignIn signIn("v", "st/ate");
  // The state matches percent-encoded or plain. When it is repeated the first one counts, so c3 is
  // taken and c4 is not. A code that is missing, empty or badly encoded gives nothing, and the
  // host must match in case as well.
  const struct {
    std::string callback;
    std::optional<std::string> code;
  } cases[] = {
      {"com.brevane.vovividir://auth-callback?state=st%2Fate&code=c1", "c1"},
      {"com.brevane.vovividir://auth-callback?code=c%201&state=st%2Fate", "c 1"},
      {"com.brevane.vovividir://auth-callback/any/path?x=1&state=st/ate&code=c2#f", "c2"},
      {"com.brevane.vovividir://auth-callback?state=st%2Fate&state=wrong&code=c3", "c3"},
      {"com.brevane.vovividir://auth-callback?state=wrong&state=st%2Fate&code=c4", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state=wrong&code=c5", std::nullopt},
      {"com.brevane.vovividir://auth-callback?code=c6", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state&code=c7", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state=st%2Fate&code=", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state=st%2Fate&code", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state=st%2Fate", std::nullopt},
      {"com.brevane.vovividir://auth-callback", std::nullopt},
      {"com.brevane.vovividir://Auth-Callback?state=st%2Fate&code=c8", std::nullopt},
      {"com.brevane.vovividir://evil.example?state=st%2Fate&code=c9", std::nullopt},
      {"https://auth-callback?state=st%2Fate&code=c10", std::nullopt},
      {"com.brevane.other://auth-callback?state=st%2Fate&code=c11", std::nullopt},
      {"com.brevane.vovividir://auth-callback?state=st%2Fate&code=%zz", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& each : cases) EXPECT_EQ(signIn.code(each.callback), each.code) << each.callback;
}

}  // namespace
}  // namespace Pellora
