#pragma once

#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Files/Url.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"

namespace StreamBase {

// What a graphic draws: one of six cases, each with its payload. Contents are equal when the
// cases are the same and every payload field is equal: texts as Unicode text (canonically
// equivalent texts are equal), dates as instants, numbers as numbers (0 equals -0, a value
// that is not a number equals nothing), URLs by their text, lists element by element, media
// times as times, and an absent optional only to an absent one.
struct GraphicContent {
  // A name strip: a name line and a title line; `design` is the scene's design identifier.
  struct LowerThird {
    std::string name;
    std::string title;
    std::optional<std::string> design;

    friend bool operator==(const LowerThird& a, const LowerThird& b);
  };

  // A message; a newline separates its heading from its second line.
  struct Message {
    std::string text;
    std::optional<std::string> design;

    friend bool operator==(const Message& a, const Message& b);
  };

  // Counts down to `end` on the wall clock; `total` is the countdown's whole length in
  // seconds, `design` a design of the countdown catalogue (absent: the plain countdown) and
  // `backdrop` a picture shown behind it.
  struct Countdown {
    Platform::Date end;
    double total;
    std::optional<std::string> design;
    std::optional<Platform::Url> backdrop;

    friend bool operator==(const Countdown& a, const Countdown& b);
  };

  // A still picture.
  struct Picture {
    Platform::Url file;

    friend bool operator==(const Picture&, const Picture&) = default;
  };

  // One line of text in the opaque sRGB colour (each component 0 to 1), at `size` points at
  // the designed size.
  struct Words {
    std::string text;
    double red;
    double green;
    double blue;
    double size;

    friend bool operator==(const Words& a, const Words& b);
  };

  // The pictures in turn, each for `seconds` seconds counted from `start` on the host clock,
  // starting again after the last; with `fades` each fades in over the one before during the
  // first second of its turn.
  struct Slideshow {
    std::vector<Platform::Url> pictures;
    std::int64_t seconds;
    bool fades;
    Platform::MediaTime start;

    friend bool operator==(const Slideshow&, const Slideshow&) = default;
  };

  // In this order; the position is part of the hash.
  using Cases = std::variant<LowerThird, Message, Countdown, Picture, Words, Slideshow>;

  Cases value;

  template <class Case>
  requires std::constructible_from<Cases, Case&&> GraphicContent(Case&& content)
      : value(std::forward<Case>(content)) {}

  bool operator==(const GraphicContent&) const = default;
};

}  // namespace StreamBase

template <>
struct std::hash<StreamBase::GraphicContent> {
  std::size_t operator()(const StreamBase::GraphicContent& content) const noexcept;
};
