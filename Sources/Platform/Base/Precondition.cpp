#include "Platform/Base/Precondition.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {

void preconditionFailed(std::string_view reason, std::source_location where) {
  // stderr is unbuffered and safe to use on the way down; the system log may not exist yet.
  std::fprintf(stderr, "Precondition failed: %.*s (%s:%u)\n", static_cast<int>(reason.size()),
               reason.data(), where.file_name(), static_cast<unsigned>(where.line()));
  std::fflush(stderr);
  std::abort();
}

}  // namespace Platform
