#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/Time/Date.h"
#include "Studio/After/RecordedServices.h"

#include <unicode/uversion.h>

U_NAMESPACE_BEGIN
class SimpleDateFormat;
U_NAMESPACE_END

namespace Studio {

// Reads recording names with one date reader for the whole scan: making ICU's reader costs far
// more than reading a stamp with it.
class RecordingNameReader {
 public:
  explicit RecordingNameReader(const std::optional<std::string>& timeZone);
  ~RecordingNameReader();
  RecordingNameReader(const RecordingNameReader&) = delete;
  RecordingNameReader& operator=(const RecordingNameReader&) = delete;

  std::optional<RecordedServices::Name> read(std::string_view name);

 private:
  std::optional<Platform::Date> stamp(const std::string& text);

  std::unique_ptr<icu::SimpleDateFormat> format_;  // none when ICU could not make it
};

}  // namespace Studio
