#pragma once

#include <string>
#include <string_view>

#include "StreamBase/Coding/Json.h"

namespace BrevaneLibrary {

// The library's answers name their members in snake case; the models name them in camel case.
namespace SnakeCase {

// The member name a model matches: "built_at" gives "builtAt", "still1080_bytes" gives
// "still1080Bytes". Leading and trailing underscores stay; a name with no underscore between
// them stays as it is ("slideCount"); otherwise the words between underscores are joined, the
// first lower-cased and every further one with an upper-case first letter and a lower-case rest.
std::string converted(std::string_view name);

// Parses a JSON text (bounded in depth, see `StreamBase::parseJson`) with every member name of
// every object converted. Where two names convert alike, the first member is kept.
StreamBase::Json parseConverted(std::string_view text);

}  // namespace SnakeCase

}  // namespace BrevaneLibrary
