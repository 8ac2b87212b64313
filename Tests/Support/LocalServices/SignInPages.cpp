/*
 * Serves the two steps of a browser sign-in. The first page has the codes remember the app's
 * challenge and state, and links to the second path with the name it got for them. The second
 * trades that name for a code and redirects the browser to the app. Between the steps nothing is
 * kept here: the name in the link is what joins them.
 */
#include "LocalServices/SignInPages.h"

#include "LocalServices/Html.h"
#include "LocalServices/LocalUser.h"
#include "Pellora/BrowserSignIn.h"
#include "Pellora/WebAddress.h"

namespace LocalServices {

namespace {

constexpr std::string_view pagePath = "/web/connect/tessary";
constexpr std::string_view signInPath = "/web/connect/tessary/sign-in";

}  // namespace

SignInPages::SignInPages(TestSupport::LocalWebServer& server, SignInCodes& codes)
    : server_(server), codes_(codes) {
  // The handlers hold this object's pointer, so it must stay alive for as long as the server may
  // call them.
  server.on(std::string(pagePath), [this](const Request& request) { return page(request); });
  server.on(std::string(signInPath), [this](const Request& request) { return signIn(request); });
}

Answer SignInPages::page(const Request& request) {
  const std::string challenge = queryValue(request, "challenge");
  const std::string state = queryValue(request, "state");
  constexpr std::string_view title = "Local stand-in of the Tessary sign-in";
  // Both are needed later: the challenge to check the verifier, the state to go back beside the
  // code.
  if (challenge.empty() || state.empty()) {
    return htmlAnswer(400, title, "<p>This address lacks the app's challenge or state.</p>\n");
  }
  const std::string request_ = codes_.ask({challenge, state});
  const std::string href = server_.url(std::string(signInPath)) + "?request=" + request_;
  // The state and challenge come from the address, so they are escaped before they stand in the
  // page.
  return htmlAnswer(
      200, title,
      "<p>No one is asked for a password here: the services on this computer stand in "
      "for the maker's, and know one user, " +
          htmlEscaped(email) + ", of " + htmlEscaped(churchName) +
          ".</p>\n<p>The app's state: <code>" + htmlEscaped(state) +
          "</code><br>The app's challenge: <code>" + htmlEscaped(challenge) +
          "</code></p>\n<p><a id=\"sign-in\" href=\"" + htmlEscaped(href) +
          "\">Sign in as the local test user</a></p>\n");
}

Answer SignInPages::signIn(const Request& request) {
  // The name is not used up: loading this address again redirects with a fresh code.
  const auto code = codes_.code(queryValue(request, "request"));
  if (!code) {
    return htmlAnswer(404, "Sign-in not found",
                      "<p>This sign-in is not one these services started. Start it again from the "
                      "app.</p>\n");
  }
  // Encoded so that a state such as "a&b" arrives as "a%26b" and is not split into two parameters.
  const std::string location = std::string(Pellora::BrowserSignIn::redirect) +
                               "?code=" + Pellora::WebAddress::percentEncoded(code->first) +
                               "&state=" + Pellora::WebAddress::percentEncoded(code->second);
  return {302,
          htmlPage("Back to Tessary", "<p>Returning to the app.</p>\n"),
          "text/html; charset=utf-8",
          {{"Location", location}}};
}

}  // namespace LocalServices
