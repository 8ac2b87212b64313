#include "Pellora/PelloraConfig.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <optional>

#include "Pellora/WebAddress.h"
#include "Platform/Net/UrlComponents.h"
#include "SupportKit/Trimmed.h"

extern char** environ;

namespace Pellora {

namespace {

std::optional<std::string> setting(const PelloraConfig::Environment& environment,
                                   const SupportKit::AppVersion::Info& info,
                                   const std::string& variable, const std::string& key) {
  std::optional<std::string> candidate;
  if (const auto found = environment.find(variable); found != environment.end()) {
    candidate = found->second;
  } else if (const auto listed = info.find(key);
             listed != info.end() && listed->second.is_string()) {
    candidate = listed->second.get<std::string>();
  }
  if (!candidate) return std::nullopt;
  std::string text = SupportKit::trimmed(*candidate);
  if (text.empty()) return std::nullopt;
  return text;
}

std::string lowercased(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool isLoopbackIPv4(std::string_view host) {
  unsigned parts[4] = {};
  const char* at = host.data();
  const char* end = host.data() + host.size();
  for (int index = 0; index < 4; ++index) {
    if (index > 0) {
      if (at == end || *at != '.') return false;
      ++at;
    }
    const auto [next, error] = std::from_chars(at, end, parts[index]);
    if (error != std::errc() || next == at || parts[index] > 255) return false;
    at = next;
  }
  return at == end && parts[0] == 127;
}

bool isLoopback(const std::string& host) {
  const std::string name = lowercased(host);
  return name == "localhost" || name == "[::1]" || isLoopbackIPv4(name);
}

// The address, when it is one that may carry the account's tokens.
std::optional<Platform::Url> usableAddress(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  const auto parts = Platform::UrlComponents::split(*text);
  if (!parts || parts->host.empty()) return std::nullopt;
  const std::string scheme = lowercased(parts->scheme);
  if (scheme == "https" || (scheme == "http" && isLoopback(parts->host))) {
    return Platform::Url(*text);
  }
  return std::nullopt;
}

}  // namespace

PelloraConfig::PelloraConfig(const Environment& environment,
                             const SupportKit::AppVersion::Info& info)
    : supabaseURL(usableAddress(setting(environment, info, "QOV_SUPABASE_URL", "QovSupabaseURL"))
                      .value_or(Platform::Url(std::string(builtInSupabaseURL)))),
      supabaseKey(
          setting(environment, info, "QOV_SUPABASE_PUBLISHABLE_KEY", "QovSupabasePublishableKey")
              .value_or("")),
      webURL(usableAddress(setting(environment, info, "QOV_WEB_URL", "QovWebURL"))
                 .value_or(Platform::Url(std::string(builtInWebURL)))) {}

PelloraConfig PelloraConfig::fromProcess() {
  Environment environment;
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return PelloraConfig(environment, SupportKit::buildInfo());
}

Platform::Url PelloraConfig::sermonPage(std::string_view sermonID) const {
  return WebAddress::appending(webURL, "rozuva/pellora/" + WebAddress::percentEncoded(sermonID));
}

}  // namespace Pellora
