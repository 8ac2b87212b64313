#pragma once

#include <optional>
#include <string_view>

#include "Pellora/PelloraConfig.h"
#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"

namespace Pellora::LegalDocuments {

// The version of both the terms of service and the privacy policy now in force.
inline constexpr std::string_view version = "December 13, 2026";

// The text read strictly as "MMMM d, yyyy" (the full English month name), in UTC.
std::optional<Platform::Date> date(std::string_view text);

// Whether an acceptance of that version covers the documents now in force: a date on or after
// `version`'s, or, for a text that is not such a date, `version` itself.
bool covers(std::string_view acceptedVersion);

Platform::Url terms(const PelloraConfig& config);
Platform::Url privacy(const PelloraConfig& config);

}  // namespace Pellora::LegalDocuments
