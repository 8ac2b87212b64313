/*
 * Answers the requests that start, renew and end a session, and those for the church list and the
 * legal acceptances. A session begins when the code exchange redeems a code from the shared
 * SignInCodes, is renewed by the token route and ends at logout; SessionTokens carries it from one
 * request to the next. Four of the routes capture this object, so it must stay at one address, and
 * the codes it refers to must live, for as long as the server may call them.
 */
#include "LocalServices/HostedSignIn.h"

#include <algorithm>

#include "LocalServices/LocalUser.h"
#include "LocalServices/UtcTime.h"
#include "Pellora/LegalDocuments.h"

namespace LocalServices {

namespace {

using StreamBase::Json;

// The code exchange and the refresh both answer in this form. The lifetime of 3600 seconds is only
// told to the app: SessionTokens notes no time with a session.
Answer tokenAnswer(const SessionTokens::Tokens& tokens) {
  return jsonAnswer(200, {{"access_token", tokens.access},
                          {"refresh_token", tokens.refresh},
                          {"expires_in", 3600},
                          {"token_type", "bearer"},
                          {"user", {{"id", userID}, {"email", email}}}});
}

// The caller's reason goes into error_code, while error stays the same for each refusal.
Answer refused(const std::string& code) {
  return jsonAnswer(400, {{"error", "invalid_grant"}, {"error_code", code}, {"msg", "Refused"}});
}

std::string bearer(const Request& request) {
  const std::string header = request.header("Authorization").value_or("");
  constexpr std::string_view prefix = "Bearer ";
  // "Bearer abc" gives "abc". A missing header, or one that does not start with exactly this
  // prefix, gives an empty string.
  return header.starts_with(prefix) ? header.substr(prefix.size()) : std::string();
}

}  // namespace

HostedSignIn::HostedSignIn(TestSupport::LocalWebServer& server, SignInCodes& codes,
                           const std::filesystem::path& folder)
    : codes_(codes), tokens_(folder), acceptances_(folder / "acceptances.json", Json::array()) {
  // The array is empty for a missing or unreadable file as well as for one without rows, and each
  // of these gets the first acceptance. Rows already there are left alone, so a restart does not
  // renew the time of acceptance.
  if (acceptances_.read().empty()) {
    const std::string version(Pellora::LegalDocuments::version);
    acceptances_.write(Json::array({{{"owner_id", userID},
                                     {"terms_version", version},
                                     {"privacy_version", version},
                                     {"accepted_at", utcTimeNow()}}}));
  }
  server.on("/sb/auth/v1/token", [this](const Request& request) { return token(request); });
  server.on("/sb/auth/v1/logout", [this](const Request& request) { return logout(request); });
  server.on("/web/auth/desktop-token",
            [this](const Request& request) { return desktopToken(request); });
  server.on("/sb/rest/v1/rpc/list_my_churches", [](const Request&) {
    return jsonAnswer(200, Json::array({{{"church_id", churchID},
                                         {"organization_name", churchName},
                                         {"status", "active"},
                                         {"role", "owner"}}}));
  });
  server.on("/sb/rest/v1/owner_legal_acceptances",
            [this](const Request& request) { return acceptances(request); });
}

Answer HostedSignIn::token(const Request& request) {
  // The grant type comes in the query, but the refresh token itself in the JSON body.
  if (queryValue(request, "grant_type") != "refresh_token")
    return refused("unsupported_grant_type");
  const auto tokens = tokens_.refresh(bodyOf(request).value("refresh_token", ""));
  if (!tokens) return refused("refresh_token_not_found");
  return tokenAnswer(*tokens);
}

Answer HostedSignIn::desktopToken(const Request& request) {
  const Json body = bodyOf(request);
  // A member the body lacks is passed on as an empty string. The code is redeemed before begin()
  // runs, so a refused code leaves no session behind.
  if (!codes_.redeem(body.value("code", ""), body.value("code_verifier", ""))) {
    return jsonAnswer(400,
                      {{"error", "invalid_grant"}, {"message", "That sign-in code is not valid."}});
  }
  return tokenAnswer(tokens_.begin());
}

Answer HostedSignIn::logout(const Request& request) {
  // The answer is 204 whether or not the token belonged to a session, as end() does nothing for
  // one it does not know.
  tokens_.end(bearer(request));
  return {204, "", "application/json", {}};
}

Answer HostedSignIn::acceptances(const Request& request) const {
  const std::string owner = queryValue(request, "owner_id");
  Json rows = Json::array();
  for (const Json& row : acceptances_.read()) {
    // The filter holds its operator and value in one string: "eq.local-volunteer" keeps the rows
    // whose owner_id is "local-volunteer". Without the item, the whole list is returned.
    if (owner.empty() || owner == "eq." + row.value("owner_id", "")) rows.push_back(row);
  }
  // Newest first, as the app asks ("accepted_at.desc"); the times are all in one form.
  std::sort(rows.begin(), rows.end(), [](const Json& one, const Json& other) {
    return one.value("accepted_at", "") > other.value("accepted_at", "");
  });
  return jsonAnswer(200, rows);
}

}  // namespace LocalServices
