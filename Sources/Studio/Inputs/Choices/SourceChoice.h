#pragma once

#include <optional>
#include <string>

#include "InputKit/Contract/InputConfig.h"
#include "Platform/Files/Url.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// One entry of the add-source list: the name proposed for the new input (the operator may
// change it), a short description shown under it, and what the input will be. Equal and
// hashed over all three.
struct SourceChoice {
  std::string name;
  std::string detail;
  InputKit::InputConfig config;

  // What lists of choices are keyed by: the configuration's device identity, or else the name.
  std::string id() const { return config.deviceID().value_or(name); }
  // The file behind a file-like choice: the first of a pages choice's pictures, a pages
  // choice's PDF, an image's picture, a video file; none for every other kind and for pages
  // without pictures.
  std::optional<Platform::Url> file() const;

  bool operator==(const SourceChoice&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("name", &SourceChoice::name),
                                field("detail", &SourceChoice::detail),
                                field("config", &SourceChoice::config));
  }
};

}  // namespace Studio
