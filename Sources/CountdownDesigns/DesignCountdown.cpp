#include "CountdownDesigns/DesignCountdown.h"

#include <algorithm>
#include <cmath>

#include "Platform/Base/Precondition.h"

namespace CountdownDesigns {

DesignCountdown::DesignCountdown(CountdownDesign design, double end, double total,
                                 CountdownFonts fonts, std::map<std::string, std::string> texts,
                                 std::string endText, bool transparent,
                                 Platform::Image::Ref backdrop)
    : design_(std::move(design)),
      end_(end),
      total_(total),
      texts_(std::move(texts)),
      endText_(std::move(endText)),
      transparent_(transparent),
      backdrop_(std::move(backdrop)),
      fonts_(std::move(fonts)),
      base_(std::make_shared<CountdownBase>()) {}

CountdownFrame DesignCountdown::frame(double at) const {
  TESSARY_PRECONDITION(std::isfinite(end_) && std::isfinite(at),
                       "a countdown frame is asked for at a finite moment of a finite end");
  // The shown number steps down a millisecond before each whole second, so that a picture taken
  // up to a millisecond early already shows the lower number.
  const double seconds = std::ceil(std::max(end_ - at - 0.001, 0.0));
  TESSARY_PRECONDITION(seconds < 9.2e18, "the remaining seconds fit in a 64-bit whole number");
  const auto remaining = static_cast<std::int64_t>(seconds);

  std::map<std::string, std::string> words;
  for (const CountdownDesign::Field& field : design_.fields) {
    const auto given = texts_.find(field.id);
    // With repeated ids the first field of the id supplies its text.
    words.emplace(field.id, given != texts_.end() ? given->second : field.defaultText);
  }
  if (remaining == 0 && !design_.fields.empty()) words[design_.fields.front().id] = endText_;

  const double length = total_ >= 1 ? total_ : 1;
  const double progress = std::clamp(1 - static_cast<double>(remaining) / length, 0.0, 1.0);
  return CountdownFrame(design_, remaining, progress, std::move(words), transparent_, backdrop_,
                        fonts_, base_);
}

}  // namespace CountdownDesigns
