#pragma once

#include <string>
#include <string_view>

#include "StreamBase/Coding/Json.h"

namespace SupportKit {

// Takes stream keys, stream addresses, credentials and named secrets out of a text before it
// leaves the running app in writing. Callable from any thread; the expressions are compiled
// once per process.
namespace Redact {

// The text with every secret replaced by "(hidden)" (an address keeps its scheme and host).
// Invalid UTF-8 comes back repaired with replacement characters.
std::string text(std::string_view text);

// A JSON value redacted member by member, so that its written form is still JSON: every text
// and member name passes `text`, and the value of a member named like a secret (a stream key,
// a token, a password, ...) becomes the text "(hidden)" when it is a text, number or truth
// value; objects and arrays under such a name are redacted the same way inside.
StreamBase::Json json(const StreamBase::Json& value);

// Whether a member name names a secret: "token", "streamKey", "access_token", "api-key", ...
bool isSecretName(std::string_view name);

}  // namespace Redact

}  // namespace SupportKit
