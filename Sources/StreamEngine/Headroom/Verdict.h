#pragma once

#include <string>

#include "OutputKit/Stream/OutputSize.h"
#include "StreamEngine/Headroom/Reading.h"

namespace StreamEngine::Headroom {

// Whether a picture size may be chosen after its machine check, with the one sentence the
// operator reads about it.
class Verdict {
 public:
  enum class Case { offered, notOnThisMac };

  static Verdict offered(std::string sentence) { return {Case::offered, std::move(sentence)}; }
  static Verdict notOnThisMac(std::string sentence) {
    return {Case::notOnThisMac, std::move(sentence)};
  }

  Case kind() const { return kind_; }
  const std::string& sentence() const { return sentence_; }
  bool isOffered() const { return kind_ == Case::offered; }

  bool operator==(const Verdict&) const = default;

 private:
  Verdict(Case kind, std::string sentence) : kind_(kind), sentence_(std::move(sentence)) {}

  Case kind_;
  std::string sentence_;
};

// The limits a size's check must keep: the renderer's median and 99th-percentile frame times at
// most these (milliseconds), its late share strictly below this (per cent).
struct Budget {
  double median;
  double p99;
  double lateShare;

  bool operator==(const Budget&) const = default;
};

// 8 ms, 22 ms and 0.1 % up to 2K; 14 ms, 22 ms and 0.5 % at 4K.
Budget budget(OutputKit::OutputSize size);

// Offered when the reading keeps the size's budget, dropped nothing, every test encoder kept up
// and the computer was not running serious or critical heat; refused otherwise. A figure that is
// not a number fails its limit.
Verdict verdict(const Reading& reading, OutputKit::OutputSize size);

}  // namespace StreamEngine::Headroom
