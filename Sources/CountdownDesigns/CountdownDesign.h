#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "CountdownDesigns/Fill.h"
#include "CountdownDesigns/Layer.h"
#include "StreamBase/Coding/Decoder.h"

namespace CountdownDesigns {

// One look of a countdown: a background fill, layers drawn bottom first, and the texts the
// operator may change. Every key of the design object is required.
struct CountdownDesign {
  // An editable text of a design.
  struct Field {
    std::string id;
    std::string label;
    std::string defaultText;  // "default": the text shown when the operator gives none

    static Field decode(const StreamBase::Decoder& decoder);
    friend bool operator==(const Field&, const Field&) = default;
  };

  static constexpr std::string_view onBackgroundCategory = "on-background";

  std::string id;
  std::string name;
  std::string category;
  std::int64_t maxSeconds = 0;
  std::vector<Field> fields;
  Fill background;
  std::vector<Layer> layers;

  // A design meant to stand over another picture: its countdowns are drawn transparent.
  bool isOnBackground() const { return category == onBackgroundCategory; }

  static CountdownDesign decode(const StreamBase::Decoder& decoder);
  friend bool operator==(const CountdownDesign&, const CountdownDesign&) = default;
};

}  // namespace CountdownDesigns
