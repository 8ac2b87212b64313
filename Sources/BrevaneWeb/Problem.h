#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace BrevaneWeb {

// The one failure of every call to the maker's web services and to the hosted sign-in service:
// what the caller can offer the user, an optional machine code, and the whole sentence the user
// reads.
struct Problem {
  enum class Kind {
    retry,    // it may work later: no connection, the service down or busy
    signIn,   // the signed-in session is gone or refused: the user must sign in again
    refused,  // it cannot work as sent: show the message, offer nothing else
  };

  Kind kind = Kind::refused;
  std::optional<std::string> code;  // the server's error code or one of the fixed codes below
  std::string message;

  Problem(Kind kind_, std::string message_, std::optional<std::string> code_ = std::nullopt)
      : kind(kind_), code(std::move(code_)), message(std::move(message_)) {}

  bool operator==(const Problem&) const = default;

  // The problem of a refused answer of the clip service, from its status and its body's
  // {"error": {"code", "message"}} (either may be missing; a body that is not JSON holds
  // neither). The problem always carries the service's code, or none.
  static Problem fromAPI(int status, std::string_view body);

  // Callers recognise a lost connection by comparing with `offline`. They are never destroyed:
  // a request may still be under way on a queue of its own while the program ends, and its
  // failure is one of these.
  static const Problem& offline;
  static const Problem& signedOut;
  static const Problem& unavailable;
  static const Problem& unreadable;
  static const Problem& expired;
  static const Problem& busy;
};

inline const Problem& Problem::offline = *new Problem{
    Kind::retry, "Couldn't reach Brevane. Check your internet connection and try again.",
    "network"};
inline const Problem& Problem::signedOut =
    *new Problem{Kind::signIn, "Sign in to continue.", "unauthenticated"};
inline const Problem& Problem::unavailable = *new Problem{
    Kind::retry, "Brevane is unavailable right now. Try again shortly.", "unavailable"};
inline const Problem& Problem::unreadable = *new Problem{
    Kind::refused, "Tessary couldn't read Brevane's answer. Update Tessary, then try again.",
    "unreadable"};
inline const Problem& Problem::expired =
    *new Problem{Kind::signIn, "Your sign-in expired. Sign in again.", "session_expired"};
inline const Problem& Problem::busy = *new Problem{
    Kind::retry, "Too many requests at once. Wait a minute, then try again.", "rate_limited"};

}  // namespace BrevaneWeb
