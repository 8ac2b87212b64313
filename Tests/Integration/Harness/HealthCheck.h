#pragma once

#include <string>
#include <vector>

#include "HealthWatch/Watch/HealthWatch.h"
#include "StreamEngine/Readings/EngineReadings.h"

namespace ServiceHarness {

// What a healthy harnessed service must read every second: the camera's test picture on Live,
// receiving, with a look; the tone with a level; the recorder recording and the stream live
// when they run; and a health watch, fed every reading as the studio's health board feeds it,
// that raises no alarm.
class HealthCheck {
 public:
  HealthCheck(bool recording, bool streaming) : recording_(recording), streaming_(streaming) {}

  // Whether the test picture must be on Live: not while the service holds, when the Holding
  // slide covers the program.
  void expectPictureOnLive(bool expected) { pictureOnLive_ = expected; }
  // What is wrong with this second's readings, one sentence each; empty when all is well.
  std::vector<std::string> problems(const StreamEngine::EngineReadings& readings);

 private:
  const bool recording_;
  const bool streaming_;
  bool pictureOnLive_ = true;
  HealthWatch::HealthWatch watch_;
};

}  // namespace ServiceHarness
