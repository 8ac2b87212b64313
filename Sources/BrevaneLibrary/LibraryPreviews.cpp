/*
 * Hands each ask to the library's web client and reduces its answer to the bytes or nothing, so
 * the reason for a failure ends here.
 */
#include "BrevaneLibrary/LibraryPreviews.h"

namespace BrevaneLibrary {

namespace {

// A cancelled call and a refused one look alike from here on, since the interface has room for
// bytes or nothing.
std::optional<std::string> bytesOf(WebResult<std::string> result) {
  if (!result) return std::nullopt;
  return std::move(*result);
}

}  // namespace

std::string LibraryPreviews::webURL() const { return api_.account()->webURL(); }

std::optional<std::string> LibraryPreviews::file(const std::string& address,
                                                 const Platform::Cancellation& cancellation) {
  return bytesOf(api_.file(address, std::nullopt, cancellation));
}

std::optional<std::string> LibraryPreviews::manifest(const std::string& churchID,
                                                     const std::string& slug,
                                                     const Platform::Cancellation& cancellation) {
  return bytesOf(api_.get("tolvaras/manifest", {{"church_id", churchID}, {"slug", slug}},
                          cancellation));
}

}  // namespace BrevaneLibrary
