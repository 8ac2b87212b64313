#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Pellora/AuthSession.h"
#include "Pellora/Church.h"
#include "Pellora/TermsAcceptance.h"
#include "Platform/Time/Date.h"
#include "StreamBase/Coding/Json.h"

namespace Pellora {

// How the account reads the answers of the maker's sign-in exchange and of the hosted service:
// pure functions of the bytes received, bounded by the JSON reader's own limits.
struct AccountAnswers {
  // Why the hosted service refused a token refresh for good.
  enum class Refusal {
    tokenRefused,  // this refresh token cannot be used again; a newer session may exist
    sessionEnded,  // the session or the user is gone
  };

  // The session of a token answer received at `now`: "access_token", "refresh_token",
  // "expires_in" (seconds, finite and not below 0) and "user"."id" are required,
  // "user"."email" is optional. Nothing for any other body.
  static std::optional<AuthSession> parse(std::string_view body,
                                          Platform::Date now = Platform::Date::now());

  // The error code of an error body: its "error_code", else "error", else "code" text.
  static std::optional<std::string> errorCode(std::string_view body);

  // A refusal for good: status 400, 401, 403 or 404 with one of the refusals' codes.
  static std::optional<Refusal> refusal(int status, std::string_view body);

  // The rows of a database answer: a JSON array of objects, or nothing.
  static std::optional<std::vector<StreamBase::Json>> rows(std::string_view body);

  // The church of one row of the church list: only an "active" row with a text "church_id";
  // its "organization_name" trimmed of spaces and tabs, "Your church" when blank or missing.
  static std::optional<Church> church(const StreamBase::Json& row);

  // A time stamp of the hosted database: an internet date-time once every "." followed by
  // digits (its fractions of a second) is taken out.
  static std::optional<Platform::Date> timestamp(std::string_view text);

  // The acceptance of one row of the acceptances' table, given on the web: "terms_version",
  // "privacy_version" and "accepted_at" must be texts and the time must read.
  static std::optional<TermsAcceptance> acceptance(const StreamBase::Json& row);
};

}  // namespace Pellora
