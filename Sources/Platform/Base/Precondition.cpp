#include "Platform/Base/Precondition.h"

#include <cstdio>
#include <cstdlib>

namespace Platform {

void preconditionFailed(std::string_view reason, const char* file, unsigned line) {
  // stderr is unbuffered and safe to use on the way down; the system log may not exist yet.
  std::fprintf(stderr, "Precondition failed: %.*s (%s:%u)\n", static_cast<int>(reason.size()),
               reason.data(), file, line);
  std::fflush(stderr);
  std::abort();
}

}  // namespace Platform
