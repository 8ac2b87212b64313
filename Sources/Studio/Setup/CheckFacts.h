#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "HealthWatch/Readings/Readings.h"
#include "OutputKit/Service/ProbeAnswer.h"
#include "SceneCore/Scene/Model/CountdownEnd.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/InputHealth.h"
#include "StreamBase/SourceID.h"
#include "Studio/Session/SavedDestination.h"
#include "Studio/Setup/SundayPlan.h"

namespace Studio {

// Everything the check list before a service looks at, taken at one moment. Made empty, then
// filled field by field; a fact that could not be read stays absent.
struct CheckFacts {
  struct Destination {
    // The saved destination's id.
    std::string id;
    std::string name;
    SavedDestination::Kind kind = SavedDestination::Kind::custom;
    // A stream key is stored for it.
    bool hasKey = false;
    // The last connection test's answer; none when it was not tested.
    std::optional<OutputKit::ProbeAnswer> probe = std::nullopt;
    // A connection test is running.
    bool testing = false;
  };

  struct Picture {
    StreamBase::SourceID id;
    std::string name;
    // The input carries a video switcher's picture.
    bool isSwitcher = false;
    // None when the input is not running.
    std::optional<StreamBase::InputHealth> health = std::nullopt;
    // The last measured picture was black; none when not measured.
    std::optional<bool> isBlack = std::nullopt;
  };

  // The first name on screen of the order of service and the part that shows it.
  struct FirstName {
    std::string name;
    std::string part;
  };

  // Another device sends the stream; this computer only records.
  bool recordsOnly = false;
  bool isRecording = false;
  // The note on the switcher's picture rate, when there is one.
  std::optional<std::string> frameRate;
  // In saved order.
  std::vector<Destination> destinations;
  // Seconds of recording the recording disk still holds; none when it cannot be read.
  std::optional<double> roomSeconds;
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  // The sentence saying that the recording disk splits recordings into short parts.
  std::optional<std::string> shortParts;
  // The sound sources as the health watch reads them.
  std::vector<HealthWatch::Readings::Sound> sounds;
  // Every input with a picture, in catalogue order.
  std::vector<Picture> pictures;
  // The parts that show a picture input that is not plugged in.
  std::vector<std::string> scenesMissing;
  bool camerasLookRight = false;
  // How many sound sources are music under the countdown; none when there is nothing to count.
  std::optional<std::int64_t> musicBedTracks;
  std::optional<SceneCore::CountdownEnd> countdown;
  std::optional<SundayPlan::Start> start;
  std::optional<FirstName> firstName;
  // How many of the sermon's slide pictures are chosen; none when no part shows them.
  std::optional<std::int64_t> slides;
};

}  // namespace Studio
