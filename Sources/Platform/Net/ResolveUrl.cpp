/*
 * Resolves a reference against a base address with libcurl's URL parser, by setting both in turn
 * on one handle and reading back the result; every failure gives nothing.
 */
#include "Platform/Net/ResolveUrl.h"

#include <curl/curl.h>

#include <memory>

namespace Platform {

namespace {

struct UrlHandleFree {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

}  // namespace

std::optional<std::string> resolveUrl(std::string_view base, std::string_view reference) {
  const std::string baseText(base);
  const std::string referenceText(reference);
  // The parser takes C strings, so text after an embedded zero byte would be silently dropped.
  if (baseText.find('\0') != std::string::npos || referenceText.find('\0') != std::string::npos) {
    return std::nullopt;
  }
  const std::unique_ptr<CURLU, UrlHandleFree> handle(curl_url());
  if (!handle) return std::nullopt;
  // A second URL set on a handle that holds one is resolved against it.
  if (curl_url_set(handle.get(), CURLUPART_URL, baseText.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
          CURLUE_OK ||
      curl_url_set(handle.get(), CURLUPART_URL, referenceText.c_str(), CURLU_NON_SUPPORT_SCHEME) !=
          CURLUE_OK) {
    return std::nullopt;
  }
  char* text = nullptr;
  if (curl_url_get(handle.get(), CURLUPART_URL, &text, 0) != CURLUE_OK || text == nullptr) {
    return std::nullopt;
  }
  // Copied first, because libcurl allocated the text and it must go back through curl_free.
  std::string resolved(text);
  curl_free(text);
  return resolved;
}

}  // namespace Platform
