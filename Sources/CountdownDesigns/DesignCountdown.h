#pragma once

#include <map>
#include <memory>
#include <string>

#include "CountdownDesigns/CountdownBase.h"
#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "CountdownDesigns/CountdownFrame.h"
#include "Platform/Draw/Image.h"

namespace CountdownDesigns {

// A running countdown with a design: when it ends (seconds since a reference date), how long it
// is, the church's texts for the design's fields and the text shown at zero. Copies share the
// kept picture of the lower layers; a new countdown starts without one.
class DesignCountdown {
 public:
  DesignCountdown(CountdownDesign design, double end, double total, CountdownFonts fonts,
                  std::map<std::string, std::string> texts, std::string endText, bool transparent,
                  Platform::Image::Ref backdrop);

  // The frame at a moment. `end` and `at` are finite and the seconds between them fit in a
  // 64-bit whole number.
  CountdownFrame frame(double at) const;

  const CountdownDesign& design() const { return design_; }
  double end() const { return end_; }
  double total() const { return total_; }
  const std::map<std::string, std::string>& texts() const { return texts_; }
  const std::string& endText() const { return endText_; }
  bool transparent() const { return transparent_; }
  const Platform::Image::Ref& backdrop() const { return backdrop_; }
  const CountdownFonts& fonts() const { return fonts_; }
  const std::shared_ptr<CountdownBase>& base() const { return base_; }

  // None of these reaches a layer below the first time-dependent one: the kept picture stays.
  void setEnd(double end) { end_ = end; }
  void setTotal(double total) { total_ = total; }
  void setTexts(std::map<std::string, std::string> texts) { texts_ = std::move(texts); }
  void setEndText(std::string endText) { endText_ = std::move(endText); }
  void setFonts(CountdownFonts fonts) { fonts_ = std::move(fonts); }

 private:
  CountdownDesign design_;
  double end_;
  double total_;
  std::map<std::string, std::string> texts_;
  std::string endText_;
  bool transparent_;
  Platform::Image::Ref backdrop_;
  CountdownFonts fonts_;
  std::shared_ptr<CountdownBase> base_;
};

}  // namespace CountdownDesigns
