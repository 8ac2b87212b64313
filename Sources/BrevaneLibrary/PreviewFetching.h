#pragma once

#include <optional>
#include <string>

namespace BrevaneLibrary {

// What the preview store asks of the library's web client. The calls block the calling worker
// thread; any number of threads may call at once. A failure of any kind gives nothing: a
// preview that cannot be had is simply not shown.
class PreviewFetching {
 public:
  virtual ~PreviewFetching() = default;

  // The base address of the maker's web API, against which relative addresses are read.
  virtual std::string webURL() const = 0;
  // The bytes of a plain download of the absolute address.
  virtual std::optional<std::string> file(const std::string& address) = 0;
  // The answer of the library's manifest request for one church's pack.
  virtual std::optional<std::string> manifest(const std::string& churchID,
                                              const std::string& slug) = 0;
};

}  // namespace BrevaneLibrary
