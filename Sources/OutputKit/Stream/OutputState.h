#pragma once

#include <string>

#include "StreamBase/Values/Describe.h"

namespace OutputKit {

// Where streaming to one destination stands.
class OutputState {
 public:
  // In this order; the order is part of the hash.
  enum class Case { idle, starting, running, reconnecting, failed, endedByPlatform };

  // Not streaming to this destination.
  static OutputState idle() { return OutputState(Case::idle); }
  // Connecting for the first time in this run, also while retrying before the first publish.
  static OutputState starting() { return OutputState(Case::starting); }
  // Publishing.
  static OutputState running() { return OutputState(Case::running); }
  // Publishing was lost; the attempt is counted from 1 since the last successful publish.
  static OutputState reconnecting(int attempt) { return {Case::reconnecting, attempt, {}}; }
  // The destination did not start; the sentence is for the operator.
  static OutputState failed(std::string sentence) { return {Case::failed, 0, std::move(sentence)}; }
  // The platform stopped taking the stream.
  static OutputState endedByPlatform() { return OutputState(Case::endedByPlatform); }

  Case kind() const { return case_; }
  // The attempt of `reconnecting`, 0 for the other cases.
  int attempt() const { return attempt_; }
  // The sentence of `failed`, empty for the other cases.
  const std::string& sentence() const { return sentence_; }
  // Starting, running or reconnecting.
  bool isActive() const;

  bool operator==(const OutputState&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("case", &OutputState::case_),
                                field("attempt", &OutputState::attempt_),
                                field("sentence", &OutputState::sentence_));
  }

 private:
  explicit OutputState(Case kind) : case_(kind) {}
  OutputState(Case kind, int attempt, std::string sentence)
      : case_(kind), attempt_(attempt), sentence_(std::move(sentence)) {}

  Case case_;
  int attempt_ = 0;
  std::string sentence_;
};

}  // namespace OutputKit
