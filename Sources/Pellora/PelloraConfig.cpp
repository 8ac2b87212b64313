/*
 * Resolves the services' addresses and key once, at construction, and later builds sermon page
 * addresses from the result. Each value passes from the environment or the build's information
 * through setting; the addresses then go through usableAddress, and whatever comes out empty falls
 * back to a default, so construction needs no error path.
 */
#include "Pellora/PelloraConfig.h"

#include <optional>

#include "Pellora/SecureAddress.h"
#include "Pellora/WebAddress.h"
#include "SupportKit/Trimmed.h"

extern char** environ;

namespace Pellora {

namespace {

std::optional<std::string> setting(const PelloraConfig::Environment& environment,
                                   const SupportKit::AppVersion::Info& info,
                                   const std::string& variable, const std::string& key) {
  // A variable that is present wins even when blank: QOV_WEB_URL set to spaces hides QovWebURL and
  // leads to the built-in address. An entry of the information that is not a string counts as
  // missing.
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

// The address, when it is one that may carry the account's tokens.
std::optional<Platform::Url> usableAddress(const std::optional<std::string>& text) {
  if (!text || !isSecureOrLoopback(*text)) return std::nullopt;
  return Platform::Url(*text);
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
  // The array ends with a null entry, and environ can itself be null, for instance after clearenv.
  for (char** entry = environ; entry != nullptr && *entry != nullptr; ++entry) {
    const std::string_view text(*entry);
    // Only the first equals sign separates: "A=b=c" gives the name "A" and the value "b=c".
    const auto equals = text.find('=');
    if (equals == std::string_view::npos) continue;
    environment.emplace(std::string(text.substr(0, equals)), std::string(text.substr(equals + 1)));
  }
  return PelloraConfig(environment, SupportKit::buildInfo());
}

Platform::Url PelloraConfig::sermonPage(std::string_view sermonID) const {
  // "." and ".." are unreserved, yet as a whole segment they would lead a browser out of the
  // sermon pages; written as "%2E" they stay an id.
  std::string segment = WebAddress::percentEncoded(sermonID);
  // Only an id that is exactly one or two dots is replaced: ".." becomes "%2E%2E", while "a..b"
  // stays as encoded.
  if (sermonID == "." || sermonID == "..") {
    segment.clear();
    for (std::size_t dot = 0; dot < sermonID.size(); ++dot) segment += "%2E";
  }
  return WebAddress::appending(webURL, "rozuva/pellora/" + segment);
}

}  // namespace Pellora
