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
#include "Platform/Text/CanonicalText.h"
#include "Platform/Time/Date.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/Values/Describe.h"

namespace StreamBase {

// Texts compared and hashed as Unicode text (see Platform/Text/CanonicalText.h); an absent text
// equals only an absent one.
struct CanonicalText {
  static bool equal(const std::string& a, const std::string& b) {
    return Platform::canonicallyEqual(a, b);
  }
  static std::size_t hash(const std::string& text) { return Platform::canonicalHash(text); }
  static bool equal(const std::optional<std::string>& a, const std::optional<std::string>& b) {
    if (!a || !b) return !a && !b;
    return equal(*a, *b);
  }
  static std::size_t hash(const std::optional<std::string>& text) {
    if (!text) return Platform::hashOf(std::size_t{0});
    return Platform::hashCombine(Platform::hashOf(std::size_t{1}), hash(*text));
  }
};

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

    friend bool operator==(const LowerThird& a, const LowerThird& b) {
      return describedEqual(a, b);
    }
    static constexpr auto description() {
      return describe(field("name", &LowerThird::name, CanonicalText{}),
                      field("title", &LowerThird::title, CanonicalText{}),
                      field("design", &LowerThird::design, CanonicalText{}));
    }
  };

  // A message; a newline separates its heading from its second line.
  struct Message {
    std::string text;
    std::optional<std::string> design;

    friend bool operator==(const Message& a, const Message& b) { return describedEqual(a, b); }
    static constexpr auto description() {
      return describe(field("text", &Message::text, CanonicalText{}),
                      field("design", &Message::design, CanonicalText{}));
    }
  };

  // Counts down to `end` on the wall clock; `total` is the countdown's whole length in
  // seconds, `design` a design of the countdown catalogue (absent: the plain countdown) and
  // `backdrop` a picture shown behind it.
  struct Countdown {
    Platform::Date end;
    double total;
    std::optional<std::string> design;
    std::optional<Platform::Url> backdrop;

    friend bool operator==(const Countdown& a, const Countdown& b) { return describedEqual(a, b); }
    static constexpr auto description() {
      return describe(field("end", &Countdown::end), field("total", &Countdown::total),
                      field("design", &Countdown::design, CanonicalText{}),
                      field("backdrop", &Countdown::backdrop));
    }
  };

  // A still picture.
  struct Picture {
    Platform::Url file;

    friend bool operator==(const Picture&, const Picture&) = default;
    static constexpr auto description() { return describe(field("file", &Picture::file)); }
  };

  // One line of text in the opaque sRGB colour (each component 0 to 1), at `size` points at
  // the designed size.
  struct Words {
    std::string text;
    double red;
    double green;
    double blue;
    double size;

    friend bool operator==(const Words& a, const Words& b) { return describedEqual(a, b); }
    static constexpr auto description() {
      return describe(field("text", &Words::text, CanonicalText{}), field("red", &Words::red),
                      field("green", &Words::green), field("blue", &Words::blue),
                      field("size", &Words::size));
    }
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
    static constexpr auto description() {
      return describe(field("pictures", &Slideshow::pictures),
                      field("seconds", &Slideshow::seconds), field("fades", &Slideshow::fades),
                      field("start", &Slideshow::start));
    }
  };

  // In this order; the position is part of the hash.
  using Cases = std::variant<LowerThird, Message, Countdown, Picture, Words, Slideshow>;

  Cases value;

  template <class Case>
  requires std::constructible_from<Cases, Case&&> GraphicContent(Case&& content)
      : value(std::forward<Case>(content)) {}

  bool operator==(const GraphicContent&) const = default;
  static constexpr auto description() { return describe(field("value", &GraphicContent::value)); }
};

}  // namespace StreamBase
