/*
 * Builds the two refusals startProblem uses while the runner is busy; 40 seconds reads "about 40
 * seconds."
 */
#include "StreamEngine/Runner/RunnerRefusal.h"

namespace StreamEngine {

RunnerRefusal RunnerRefusal::gettingReady() {
  return {"Tessary is still getting ready. Try again in a moment."};
}

RunnerRefusal RunnerRefusal::checking(int seconds) {
  return {"Wait for the picture size check to finish, about " + std::to_string(seconds) +
          " seconds."};
}

}  // namespace StreamEngine
