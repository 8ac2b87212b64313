#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "CountdownDesigns/CountdownBase.h"
#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "Platform/Draw/Image.h"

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
  // picture agree; fonts and the kept picture are not compared.
  friend bool operator==(const CountdownFrame& a, const CountdownFrame& b);
  // Over the design id, remaining, words and transparency, so equal frames hash alike.
  std::size_t hash() const;

 private:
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

template <>
struct std::hash<CountdownDesigns::CountdownFrame> {
  std::size_t operator()(const CountdownDesigns::CountdownFrame& frame) const noexcept {
    return frame.hash();
  }
};
