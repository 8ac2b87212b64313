#include "Platform/Dispatch/QualityOfService.h"

#include <sys/resource.h>
#include <unistd.h>

namespace Platform {

int niceValue(QualityOfService quality) {
  switch (quality) {
    case QualityOfService::userInteractive:
      return -10;
    case QualityOfService::userInitiated:
      return -5;
    case QualityOfService::utility:
      return 5;
    case QualityOfService::background:
      return 10;
  }
  return 0;
}

void applyToCurrentThread(QualityOfService quality) {
  // On Linux a nice value belongs to a thread when given for its thread id.
  setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), niceValue(quality));
}

}  // namespace Platform
