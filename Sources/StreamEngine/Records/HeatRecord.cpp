/*
 * Builds the heat record from the word HeatHistory has for a state.
 */
#include "StreamEngine/Records/HeatRecord.h"

#include "SupportKit/HeatHistory.h"

namespace StreamEngine {

HeatRecord HeatRecord::of(Platform::ThermalState state) {
  return {SupportKit::HeatHistory::name(state)};
}

}  // namespace StreamEngine
