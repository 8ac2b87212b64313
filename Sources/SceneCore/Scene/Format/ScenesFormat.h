#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "SceneCore/Scene/Model/HoldingSlide.h"
#include "SceneCore/Scene/Model/Scene.h"
#include "StreamBase/Coding/DecodingError.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// The saved form of a show's scenes and of its Holding slide, each its own document: compact
// UTF-8 JSON {"payload": …, "version": 4} with the members of every object sorted by name.
// Reading tells apart a current document, one made by a newer build and one this build cannot
// use; it never changes the bytes it was given, and nothing here writes a file.
namespace ScenesFormat {

inline constexpr std::int64_t version = 4;
// The names of the two documents in this version of the format.
inline constexpr std::string_view scenesKey = "scenes.v4";
inline constexpr std::string_view holdingSlideKey = "holdingSlide.v4";
// What to tell a person when a document turns out to be newer.
inline constexpr std::string_view newerSentence = "These scenes were made by a newer Tessary.";

// A document this build can use.
template <class Payload>
struct Loaded {
  // Version 4, readable and keeping every rule of the show.
  struct Current {
    Payload payload;
    bool operator==(const Current&) const = default;
  };
  // Made by a newer build. `readable` holds the payload when this build reads it and it keeps
  // every rule; it is absent otherwise. Such a document is for reading only: writing the show
  // back in this build's version would lose what the newer build put in it.
  struct Newer {
    std::int64_t version;
    std::optional<Payload> readable;
    bool operator==(const Newer&) const = default;
  };

  std::variant<Current, Newer> value;

  bool operator==(const Loaded&) const = default;
};

// A document this build cannot use: an older version ("version 3 is not readable by this
// build"), or a current one whose show breaks a rule (the rule's sentence).
struct Damaged {
  std::string reason;
  bool operator==(const Damaged&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("reason", &Damaged::reason));
  }
};

// What reading a document gave: a loaded document, a damaged one, or the JSON reader's error
// for bytes that do not read as the format (not JSON, no integer version, a version-4 payload
// that is not the model).
template <class Payload>
struct Reading {
  std::variant<Loaded<Payload>, Damaged, StreamBase::DecodingError> value;

  const Loaded<Payload>* loaded() const { return std::get_if<Loaded<Payload>>(&value); }
  const Damaged* damaged() const { return std::get_if<Damaged>(&value); }
  const StreamBase::DecodingError* readerError() const {
    return std::get_if<StreamBase::DecodingError>(&value);
  }
};

// The documents' bytes. Fails with StreamBase::EncodingError when the value holds a number
// that is not finite.
std::string encode(const StreamBase::SharedList<Scene>& scenes);
std::string encode(const HoldingSlide& holdingSlide);

// Each document is judged on its own, as a show holding only its own half: the scenes with an
// empty Holding slide, the Holding slide with no scenes.
Reading<StreamBase::SharedList<Scene>> decodeScenes(std::string_view bytes);
Reading<HoldingSlide> decodeHoldingSlide(std::string_view bytes);

}  // namespace ScenesFormat

}  // namespace SceneCore
