#pragma once

#include <string>
#include <utility>

namespace Studio {

// What the clap check is doing or found: listening (claps heard so far and the loudest sample
// since the previous look), measured (the offset, positive when the sound comes after the
// picture, and the delay proposed for the sound source), failed (the sentence to show), or idle.
// The fields of other cases are 0 or empty. Equal by case and every field.
class ClapCheckPhase {
 public:
  enum class Case { listening, measured, failed, idle };

  static ClapCheckPhase listening(int heard, float level) {
    ClapCheckPhase phase(Case::listening);
    phase.heard_ = heard;
    phase.level_ = level;
    return phase;
  }
  static ClapCheckPhase measured(int offsetMs, int delayMs) {
    ClapCheckPhase phase(Case::measured);
    phase.offsetMs_ = offsetMs;
    phase.delayMs_ = delayMs;
    return phase;
  }
  static ClapCheckPhase failed(std::string sentence) {
    ClapCheckPhase phase(Case::failed);
    phase.sentence_ = std::move(sentence);
    return phase;
  }
  static ClapCheckPhase idle() { return ClapCheckPhase(Case::idle); }

  Case kind() const { return case_; }
  // Listening: the claps heard, at most the three asked for, and the loudest absolute sample
  // (linear, 1 is full scale).
  int heard() const { return heard_; }
  float level() const { return level_; }
  // Measured.
  int offsetMs() const { return offsetMs_; }
  int delayMs() const { return delayMs_; }
  // Failed.
  const std::string& sentence() const { return sentence_; }

  bool operator==(const ClapCheckPhase&) const = default;

 private:
  explicit ClapCheckPhase(Case kind) : case_(kind) {}

  Case case_;
  int heard_ = 0;
  float level_ = 0;
  int offsetMs_ = 0;
  int delayMs_ = 0;
  std::string sentence_;
};

}  // namespace Studio
