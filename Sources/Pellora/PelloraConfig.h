#pragma once

#include <map>
#include <string>
#include <string_view>

#include "Platform/Files/Url.h"
#include "SupportKit/AppVersion.h"

namespace Pellora {

// Where the services outside the computer are: the hosted sign-in and database service with
// its publishable key, and the maker's web site, whose address is also the base of its web API.
// Built once from the process environment and the build's information.
struct PelloraConfig {
  using Environment = std::map<std::string, std::string>;

  // The addresses used when none is configured, or the configured one is not usable.
  static constexpr std::string_view builtInSupabaseURL = "https://auth.brevane.invalid/";
  static constexpr std::string_view builtInWebURL = "https://brevane.invalid/";

  Platform::Url supabaseURL;
  // Sent as "apikey" with every call to the hosted service; empty when not configured.
  std::string supabaseKey;
  Platform::Url webURL;

  // Each setting is the environment's variable when it is present (even blank), else the
  // information's text under its key, trimmed; a blank one is unset. An address must be https,
  // or http to this computer (127.0.0.0/8, ::1, localhost): tokens never travel in clear to
  // another host. An unset or unusable address is the built-in one. Never fails.
  PelloraConfig(const Environment& environment, const SupportKit::AppVersion::Info& info);

  // The running process's environment and the build's information.
  static PelloraConfig fromProcess();

  // The page of a sent sermon on the maker's web site.
  Platform::Url sermonPage(std::string_view sermonID) const;

  bool operator==(const PelloraConfig&) const = default;
};

}  // namespace Pellora
