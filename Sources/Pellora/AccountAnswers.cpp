/*
 * Reads reply bodies into typed values, or gives nothing when a body does not fit. `document`
 * parses the bytes, and `member` and `text` pick out single members, so that a missing member and
 * one of the wrong type end the same way. The results build on each other: `refusal` judges the
 * code that `errorCode` finds, `church` and `acceptance` each take one row such as `rows` hands
 * out, and `acceptance` reads its time through `timestamp`. No state is kept between calls.
 */
#include "Pellora/AccountAnswers.h"

#include <array>
#include <cmath>

#include "Pellora/InternetTime.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/DecodingError.h"

namespace Pellora {

namespace {

using StreamBase::Json;

// Only a decoding error becomes nothing; any other exception passes through to the caller.
std::optional<Json> document(std::string_view body) {
  try {
    return StreamBase::parseJson(body);
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

// The pointer leads into `object` and is good only while that value lives unchanged. A member that
// holds JSON null is still found, so callers must test the type as well as the pointer.
const Json* member(const Json& object, const char* key) {
  if (!object.is_object()) return nullptr;
  const auto found = object.find(key);
  return found == object.end() ? nullptr : &*found;
}

std::optional<std::string> text(const Json& object, const char* key) {
  const Json* found = member(object, key);
  if (found == nullptr || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

std::string_view trimmedOfBlanks(std::string_view text) {
  const auto start = text.find_first_not_of(" \t");
  if (start == std::string_view::npos) return {};
  const auto end = text.find_last_not_of(" \t");
  return text.substr(start, end - start + 1);
}

constexpr std::array<std::string_view, 3> tokenRefusedCodes = {
    "refresh_token_not_found", "refresh_token_already_used", "invalid_grant"};
constexpr std::array<std::string_view, 4> sessionEndedCodes = {
    "session_not_found", "session_expired", "user_banned", "user_not_found"};

// Matches whole codes, case included. The parameter is generic because the two lists differ in
// length and so in type.
bool listed(const auto& codes, const std::string& code) {
  for (const std::string_view each : codes) {
    if (each == code) return true;
  }
  return false;
}

}  // namespace

std::optional<AuthSession> AccountAnswers::parse(std::string_view body, Platform::Date now) {
  const auto answer = document(body);
  if (!answer) return std::nullopt;
  auto accessToken = text(*answer, "access_token");
  auto refreshToken = text(*answer, "refresh_token");
  const Json* expiresIn = member(*answer, "expires_in");
  const Json* user = member(*answer, "user");
  if (!accessToken || !refreshToken || expiresIn == nullptr || !expiresIn->is_number() ||
      user == nullptr || !user->is_object()) {
    return std::nullopt;
  }
  auto userID = text(*user, "id");
  if (!userID) return std::nullopt;
  // An expiry that is not a finite time ahead cannot be kept, and would lose the session at
  // the next launch.
  const double seconds = expiresIn->get<double>();
  // Zero passes and gives a session that expires at `now`; 3600 gives one that expires an hour
  // later. The finite test must stay beside the sign test, since NaN is not below 0 either.
  if (!std::isfinite(seconds) || seconds < 0) return std::nullopt;
  // A missing or null email becomes the empty string, but one of another type, such as a number,
  // refuses the whole answer.
  const Json* email = member(*user, "email");
  if (email != nullptr && !email->is_null() && !email->is_string()) return std::nullopt;
  return AuthSession{std::move(*accessToken), std::move(*refreshToken), now.advanced(seconds),
                     std::move(*userID),
                     email != nullptr && email->is_string() ? email->get<std::string>() : ""};
}

std::optional<std::string> AccountAnswers::errorCode(std::string_view body) {
  const auto answer = document(body);
  if (!answer || !answer->is_object()) return std::nullopt;
  // A key whose value is not text is passed over: {"error_code": 7, "error": "invalid_grant"}
  // gives "invalid_grant". An empty text counts as found and ends the search.
  for (const char* key : {"error_code", "error", "code"}) {
    if (auto found = text(*answer, key)) return found;
  }
  return std::nullopt;
}

std::optional<AccountAnswers::Refusal> AccountAnswers::refusal(int status, std::string_view body) {
  // The status is judged before the body is read: a 500 that carries "invalid_grant" is no refusal
  // for good, and neither is a 401 with a code in neither list.
  if (status != 400 && status != 401 && status != 403 && status != 404) return std::nullopt;
  const auto code = errorCode(body);
  if (!code) return std::nullopt;
  if (listed(tokenRefusedCodes, *code)) return Refusal::tokenRefused;
  if (listed(sessionEndedCodes, *code)) return Refusal::sessionEnded;
  return std::nullopt;
}

std::optional<std::vector<Json>> AccountAnswers::rows(std::string_view body) {
  auto answer = document(body);
  if (!answer || !answer->is_array()) return std::nullopt;
  std::vector<Json> found;
  found.reserve(answer->size());
  for (auto& row : *answer) {
    // One element that is not an object refuses the whole answer, while an empty array gives an
    // empty list, which is not the same as nothing.
    if (!row.is_object()) return std::nullopt;
    found.push_back(std::move(row));
  }
  return found;
}

std::optional<Church> AccountAnswers::church(const Json& row) {
  // A missing status is an empty optional, which compares unequal to the literal, so such a row is
  // refused too.
  if (text(row, "status") != "active") return std::nullopt;
  auto id = text(row, "church_id");
  if (!id) return std::nullopt;
  const auto name = text(row, "organization_name");
  // This is a view into `name`, which must outlive it; the text is copied only when the church is
  // built.
  const std::string_view trimmed = name ? trimmedOfBlanks(*name) : std::string_view();
  return Church{std::move(*id), trimmed.empty() ? "Your church" : std::string(trimmed)};
}

std::optional<Platform::Date> AccountAnswers::timestamp(std::string_view text) {
  std::string whole;
  whole.reserve(text.size());
  for (std::size_t index = 0; index < text.size(); ++index) {
    // "2024-05-01T10:20:30.987+00:00" becomes "2024-05-01T10:20:30+00:00": the fraction is cut
    // off, not rounded. The inner loop stops on the last digit and the outer loop's own step moves
    // past it. A point with no digit after it is kept.
    if (text[index] == '.' && index + 1 < text.size() && text[index + 1] >= '0' &&
        text[index + 1] <= '9') {
      while (index + 1 < text.size() && text[index + 1] >= '0' && text[index + 1] <= '9') ++index;
      continue;
    }
    whole += text[index];
  }
  return internetDateTime(whole);
}

std::optional<TermsAcceptance> AccountAnswers::acceptance(const Json& row) {
  auto terms = text(row, "terms_version");
  auto privacy = text(row, "privacy_version");
  const auto time = text(row, "accepted_at");
  if (!terms || !privacy || !time) return std::nullopt;
  const auto acceptedAt = timestamp(*time);
  if (!acceptedAt) return std::nullopt;
  return TermsAcceptance{std::move(*terms), std::move(*privacy), *acceptedAt,
                         TermsAcceptance::Source::web};
}

}  // namespace Pellora
