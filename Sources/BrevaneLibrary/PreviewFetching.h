#pragma once

#include <optional>
#include <string>

#include "Platform/Dispatch/Cancellation.h"

namespace BrevaneLibrary {

// What the preview store asks of the library's web client. The calls block the calling worker
// thread; any number of threads may call at once, and a cancelled call ends soon with nothing. A
// failure of any kind gives nothing: a preview that cannot be had is simply not shown.
class PreviewFetching {
 public:
  virtual ~PreviewFetching() = default;

  // The base address of the maker's web API, against which relative addresses are read.
  virtual std::string webURL() const = 0;
  // The bytes of a plain download of the absolute address.
  virtual std::optional<std::string> file(const std::string& address,
                                          const Platform::Cancellation& cancellation) = 0;
  // The answer of the library's manifest request for one church's pack.
  virtual std::optional<std::string> manifest(const std::string& churchID, const std::string& slug,
                                              const Platform::Cancellation& cancellation) = 0;
};

}  // namespace BrevaneLibrary
