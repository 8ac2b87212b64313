#include "Platform/Update/HttpsAddress.h"

#include <algorithm>
#include <string>

#include "Platform/Files/Url.h"

namespace Platform {

bool isHttpsAddress(std::string_view text) {
  constexpr std::string_view scheme = "https://";
  if (!text.starts_with(scheme)) return false;
  const bool plain = std::all_of(text.begin(), text.end(), [](char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte > 0x20 && byte != 0x7f;
  });
  if (!plain) return false;
  const std::string_view rest = text.substr(scheme.size());
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  if (authority.find('@') != std::string_view::npos) return false;
  return Url(std::string(text)).host().has_value();
}

}  // namespace Platform
