/*
 * Turns a refused answer into a `Problem` in two steps: the body is searched for an error code and
 * message, then status and code choose the kind and the sentence. Reading the body never fails the
 * call, so the status alone is enough for a result.
 */
#include <optional>

#include "BrevaneWeb/Problem.h"
#include "StreamBase/Coding/Decoder.h"

namespace BrevaneWeb {

namespace {

struct ServiceError {
  std::optional<std::string> code;
  std::optional<std::string> message;
};

std::optional<std::string> textMember(const StreamBase::Json& object, const char* name) {
  const auto found = object.find(name);
  if (found == object.end() || !found->is_string()) return std::nullopt;
  return found->get<std::string>();
}

// A body that does not parse, or whose "error" is not an object, gives both members empty; a
// member that is not a string is dropped alone, so a numeric "code" still leaves the message
// usable.
ServiceError serviceError(std::string_view body) {
  try {
    const auto document = StreamBase::parseJson(body);
    if (!document.is_object()) return {};
    const auto error = document.find("error");
    if (error == document.end() || !error->is_object()) return {};
    return {textMember(*error, "code"), textMember(*error, "message")};
  } catch (const std::exception&) {
    return {};
  }
}

}  // namespace

// The order decides: status 401, 429 and 500 upwards win over any code, so a 503 with
// "complete_failed" reads as unavailable. An absent code equals none of the literals below and
// falls through to the last return.
Problem Problem::fromAPI(int status, std::string_view body) {
  auto [code, message] = serviceError(body);
  if (status == 401) {
    return Problem(Kind::signIn, "Your sign-in has expired. Sign in again.", code);
  }
  if (status >= 500) return Problem(Kind::retry, unavailable.message, code);
  if (status == 429) return Problem(Kind::retry, busy.message, code);
  if (code == "forbidden" || code == "email_unconfirmed" || code == "account_deletion_pending") {
    return Problem(Kind::refused, message.value_or("You can't upload sermons for this church."),
                   code);
  }
  if (code == "part_not_signable") {
    return Problem(Kind::retry,
                   "The upload couldn't carry on. Try again, or start the upload again.", code);
  }
  if (code == "complete_failed") {
    return Problem(Kind::retry, "The upload couldn't be finished. Try again.", code);
  }
  // The service's own message is preferred; a 422 without one reads "Brevane couldn't do that
  // (error 422)" and so on.
  return Problem(Kind::retry,
                 message.value_or("Brevane couldn't do that (error " + std::to_string(status) +
                                  "). Try again, or update Tessary."),
                 code);
}

}  // namespace BrevaneWeb
