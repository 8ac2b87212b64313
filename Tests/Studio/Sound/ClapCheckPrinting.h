/*
 * Gives GoogleTest readable text for a phase in failure messages; GoogleTest finds PrintTo through
 * the phase's own namespace, so it must stay in Studio and be included by tests that compare
 * phases.
 */
#pragma once

#include <ostream>

#include "Studio/Sound/ClapCheckPhase.h"

namespace Studio {

// Phases in test messages: "measured(43 ms, -40 ms)".
inline void PrintTo(const ClapCheckPhase& phase, std::ostream* out) {
  switch (phase.kind()) {
    case ClapCheckPhase::Case::listening:
      *out << "listening(" << phase.heard() << " claps, level " << phase.level() << ")";
      return;
    case ClapCheckPhase::Case::measured:
      *out << "measured(" << phase.offsetMs() << " ms, " << phase.delayMs() << " ms)";
      return;
    case ClapCheckPhase::Case::failed:
      *out << "failed(\"" << phase.sentence() << "\")";
      return;
    case ClapCheckPhase::Case::idle:
      *out << "idle";
      return;
  }
}

}  // namespace Studio
