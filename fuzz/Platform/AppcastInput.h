// The update feed's reader over one input: it gives a list or a refusal, never a crash, and
// every item it gives keeps the item rules, checked here from their parts. Shared by the fuzz
// target and the bounded random test.
#pragma once

#include <cstdlib>
#include <string_view>

#include "Platform/Base/Base64.h"
#include "Platform/Text/ValidText.h"
#include "Platform/Update/Appcast.h"
#include "Platform/Update/HttpsAddress.h"
#include "Platform/Update/UpdateVersion.h"

namespace Platform {

inline void readAppcast(std::string_view bytes) {
  const auto require = [](bool condition) {
    if (!condition) std::abort();
  };
  const auto items = Appcast::parse(bytes);
  if (!items) return;
  require(bytes.size() <= Appcast::largestFeed);
  require(items->size() <= Appcast::mostItems);
  for (const auto& item : *items) {
    require(UpdateVersion::parse(item.version).has_value());
    require(isHttpsAddress(item.url));
    require(item.length >= 1 && item.length <= Appcast::largestArchive);
    const auto signature = base64Decoded(item.ed25519);
    require(signature && signature->size() == 64);
    require(item.notes.size() <= Appcast::longestNotes);
    require(validText(item.notes) == item.notes);
  }
  const auto newest = Appcast::newestAbove(*items, "1.0");
  if (newest) require(*UpdateVersion::parse(newest->version) > *UpdateVersion::parse("1.0"));
}

}  // namespace Platform
