#include "InputKit/Contract/FileConfig.h"

#include "Platform/Container/ContainerProbe.h"

namespace InputKit {

FileConfig::AtEnd FileConfig::standardAtEnd(double seconds, bool hasSound) {
  // A length that is not a number fails the comparison, so it is not short.
  const bool isShort = seconds <= 60;
  return isShort || !hasSound ? AtEnd::loop : AtEnd::hold;
}

FileConfig FileConfig::standard(const Platform::Url& url) {
  const auto path = url.filePath();
  if (!path) return {url, AtEnd::loop};
  const auto facts = Platform::probeContainer(*path);
  if (!facts || !facts->seconds) return {url, AtEnd::loop};
  return {url, standardAtEnd(*facts->seconds, facts->soundStreams > 0)};
}

}  // namespace InputKit
