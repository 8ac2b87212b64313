/*
 * Formats a random UUID from libuuid, leaving out the text's terminating null.
 */
#include "Platform/Random/Uuid.h"

#include <uuid/uuid.h>

namespace Platform {

std::string newUuidText() {
  uuid_t uuid;
  uuid_generate_random(uuid);
  char text[37];
  uuid_unparse_upper(uuid, text);
  return std::string(text, 36);
}

}  // namespace Platform
