/*
 * Has libcurl parse the URL, then copies each part out of its handle. Only a scheme and a host are
 * required; an absent path becomes empty text, and the other parts stay unset.
 */
#include "Platform/Net/UrlComponents.h"

#include <curl/curl.h>

#include <charconv>
#include <memory>

namespace Platform {

namespace {

struct UrlHandleFree {
  void operator()(CURLU* handle) const { curl_url_cleanup(handle); }
};

std::optional<std::string> part(CURLU* handle, CURLUPart which) {
  char* text = nullptr;
  // libcurl reports an absent part, such as a missing query, as an error code, so absence and
  // failure both give nothing.
  if (curl_url_get(handle, which, &text, 0) != CURLUE_OK || text == nullptr) return std::nullopt;
  std::string result(text);
  curl_free(text);
  return result;
}

}  // namespace

std::optional<UrlComponents> UrlComponents::split(std::string_view text) {
  const std::unique_ptr<CURLU, UrlHandleFree> handle(curl_url());
  if (!handle) return std::nullopt;
  const std::string whole(text);
  // c_str() would end at the first NUL, and libcurl would accept the text before it as the whole
  // URL.
  if (whole.find('\0') != std::string::npos) return std::nullopt;
  if (curl_url_set(handle.get(), CURLUPART_URL, whole.c_str(),
                   CURLU_NON_SUPPORT_SCHEME | CURLU_PATH_AS_IS) != CURLUE_OK) {
    return std::nullopt;
  }
  UrlComponents components;
  auto scheme = part(handle.get(), CURLUPART_SCHEME);
  auto host = part(handle.get(), CURLUPART_HOST);
  if (!scheme || !host) return std::nullopt;
  components.scheme = std::move(*scheme);
  components.host = std::move(*host);
  components.user = part(handle.get(), CURLUPART_USER);
  components.password = part(handle.get(), CURLUPART_PASSWORD);
  // No default port is asked for, so an https URL that names none leaves `port` unset rather than
  // 443.
  if (const auto port = part(handle.get(), CURLUPART_PORT)) {
    unsigned number = 0;
    const auto [end, error] = std::from_chars(port->data(), port->data() + port->size(), number);
    if (error != std::errc() || end != port->data() + port->size()) return std::nullopt;
    components.port = number;
  }
  components.path = part(handle.get(), CURLUPART_PATH).value_or("");
  components.query = part(handle.get(), CURLUPART_QUERY);
  return components;
}

}  // namespace Platform
