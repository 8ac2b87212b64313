#pragma once

#include <optional>
#include <string>

#include "BrevaneLibrary/LibraryAPI.h"
#include "BrevaneLibrary/PreviewFetching.h"

namespace BrevaneLibrary {

// The preview store's downloads through the library's web client: pictures as plain downloads
// of their addresses, manifests from the library's "tolvaras/manifest".
class LibraryPreviews final : public PreviewFetching {
 public:
  explicit LibraryPreviews(LibraryAPI api) : api_(std::move(api)) {}

  std::string webURL() const override;
  std::optional<std::string> file(const std::string& address,
                                  const Platform::Cancellation& cancellation) override;
  std::optional<std::string> manifest(const std::string& churchID, const std::string& slug,
                                      const Platform::Cancellation& cancellation) override;

 private:
  LibraryAPI api_;
};

}  // namespace BrevaneLibrary
