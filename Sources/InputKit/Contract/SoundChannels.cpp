/*
 * Words a choice of sound channels and lists the choices a device offers.
 */
#include "InputKit/Contract/SoundChannels.h"

#include <cstdint>

namespace InputKit {

std::string SoundChannels::words() const {
  if (kind == Case::mono) return "channel " + std::to_string(channel);
  return "channels " + std::to_string(channel) + " and " +
         std::to_string(static_cast<std::int64_t>(channel) + 1);
}

SoundChannels SoundChannels::standard(int channels) { return channels < 2 ? mono(1) : pair(1); }

std::vector<SoundChannels> SoundChannels::all(int channels) {
  std::vector<SoundChannels> choices;
  // With 5 channels this gives pairs 1 and 3; 5 has no partner. The single channels 1 to 5 follow,
  // seven choices in all.
  for (std::int64_t first = 1; first < channels; first += 2) {
    choices.push_back(pair(static_cast<int>(first)));
  }
  if (channels < 1) {
    choices.push_back(mono(1));
    return choices;
  }
  for (int channel = 1; channel <= channels; ++channel) choices.push_back(mono(channel));
  return choices;
}

}  // namespace InputKit
