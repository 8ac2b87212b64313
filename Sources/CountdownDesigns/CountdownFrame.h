#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "CountdownDesigns/CountdownBase.h"
#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "Platform/Draw/Image.h"
#include "StreamBase/Values/Describe.h"

namespace CountdownDesigns {

// Everything one picture of a running countdown depends on: the design, the whole seconds still
// to go, the share that has passed and the words of the design's fields.
class CountdownFrame {
 public:
  // The width the kept lower layers are drawn at; only pictures of this width use them.
  static constexpr int fullWidth = 1920;

  CountdownFrame(CountdownDesign design, std::int64_t remaining, double progress,
                 std::map<std::string, std::string> words, bool transparent,
                 Platform::Image::Ref backdrop, CountdownFonts fonts,
                 std::shared_ptr<CountdownBase> base);

  const CountdownDesign& design() const { return design_; }
  std::int64_t remaining() const { return remaining_; }
  double progress() const { return progress_; }
  const std::map<std::string, std::string>& words() const { return words_; }
  bool transparent() const { return transparent_; }
  const Platform::Image::Ref& backdrop() const { return backdrop_; }
  const CountdownFonts& fonts() const { return fonts_; }
  const std::shared_ptr<CountdownBase>& base() const { return base_; }

  // The picture, `width` pixels wide and width x 9 / 16 high (rounded down); null when no
  // picture of that size can be made or its drawing went wrong.
  Platform::Image::Ref image(int width) const;

  // Equal when the design id, remaining, progress, words, transparency and the very backdrop
  // picture agree; fonts and the kept picture are not compared. The hash is over the design
  // id, remaining, words and transparency.
  friend bool operator==(const CountdownFrame& a, const CountdownFrame& b) {
    return StreamBase::describedEqual(a, b);
  }
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("design", &CountdownFrame::design_, ById{}),
                                field("remaining", &CountdownFrame::remaining_),
                                field("progress", &CountdownFrame::progress_, ComparedNotHashed{}),
                                field("words", &CountdownFrame::words_),
                                field("transparent", &CountdownFrame::transparent_),
                                field("backdrop", &CountdownFrame::backdrop_, ComparedNotHashed{}),
                                field("fonts", &CountdownFrame::fonts_, NotCompared{}),
                                field("base", &CountdownFrame::base_, NotCompared{}));
  }

 private:
  struct ById {
    static bool equal(const CountdownDesign& a, const CountdownDesign& b) { return a.id == b.id; }
    static std::size_t hash(const CountdownDesign& design) {
      return StreamBase::hashValue(design.id);
    }
  };
  struct ComparedNotHashed {
    template <class Value>
    static bool equal(const Value& a, const Value& b) {
      return a == b;
    }
    template <class Value>
    static std::size_t hash(const Value&) {
      return 0;
    }
  };
  struct NotCompared {
    template <class Value>
    static bool equal(const Value&, const Value&) {
      return true;
    }
    template <class Value>
    static std::size_t hash(const Value&) {
      return 0;
    }
  };

  // Draws the layers [first, last) over `under` (or over the background when there is none).
  Platform::Image::Ref draw(std::size_t first, std::size_t last, const Platform::Image* under,
                            int width) const;

  CountdownDesign design_;
  std::int64_t remaining_;
  double progress_;
  std::map<std::string, std::string> words_;
  bool transparent_;
  Platform::Image::Ref backdrop_;
  CountdownFonts fonts_;
  std::shared_ptr<CountdownBase> base_;
};

}  // namespace CountdownDesigns
