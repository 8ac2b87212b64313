/*
 * Turns the gathered sources into the finished desk page, using nothing but its argument and the
 * fixed texts below, so equal sources give equal pages. The lines to check are appended in the
 * order they are read on the page, and the parts are cut to the page's limits with the remainder
 * counted.
 */
#include "Studio/Setup/SundayGlance.h"

#include <algorithm>

namespace Studio {

const std::array<const char*, 6> SundayGlance::keys{
    "Space: take what is in Next",
    "Return: cut to Next at once",
    "1 to 9: put that part in Next",
    "A letter: put that camera in Next (Shift: on air now)",
    "Esc: clear every graphic",
    "Alt-B: music break"};

const std::array<const char*, 2> SundayGlance::afterLines{
    "Press End to stop the stream and the recording.",
    "The recording is in Videos › Tessary."};

SundayGlance SundayGlance::make(const Sources& sources) {
  SundayGlance glance;
  glance.church = sources.church;
  glance.when = sources.when;
  for (const std::string& name : sources.pictureInputs) {
    glance.before.push_back(name + " is plugged in and shows the right picture");
  }
  for (const std::string& name : sources.soundInputs) {
    glance.before.push_back(name + " is plugged in and heard");
  }
  glance.before.emplace_back("The recording disk has room");
  for (const Sources::Destination& destination : sources.destinations) {
    glance.before.push_back(destination.name + " is on · " +
                            (destination.hasKey ? "Key saved" : "Needs a key"));
  }
  // No value adds no line, since no part shows slides. Zero gives "No sermon slides chosen" and 12
  // gives "Sermon slides: 12".
  if (sources.slides) {
    glance.before.push_back(*sources.slides > 0
                                ? "Sermon slides: " + std::to_string(*sources.slides)
                                : std::string("No sermon slides chosen"));
  }
  if (sources.countdown) glance.before.push_back("Countdown: " + *sources.countdown);
  for (const Sources::Name& name : sources.names) {
    // A part may show a name strip that is not filled in yet; it gets no line.
    if (!name.name.empty()) {
      glance.before.push_back("Name on screen in " + name.part + ": " + name.name);
    }
  }
  // Taking the smaller number keeps the loop inside the list and the unsigned subtraction for
  // moreParts from wrapping. With 13 parts, 10 are shown and 3 remain; with 4 parts, 4 are shown
  // and 0 remain.
  const std::size_t shown = std::min(sources.parts.size(), shownParts);
  for (std::size_t index = 0; index < shown; ++index) {
    const Sources::Shown& part = sources.parts[index];
    const std::size_t pictures = std::min(part.pictures.size(), picturesPerPart);
    // The key counts from 1, so index 0 becomes part 1. The iterator range copies at most the
    // first two picture names.
    glance.parts.push_back(Part{static_cast<std::int64_t>(index + 1), part.name, part.type,
                                {part.pictures.begin(), part.pictures.begin() + pictures},
                                part.note});
  }
  glance.moreParts = static_cast<std::int64_t>(sources.parts.size() - shown);
  glance.howToRun.assign(keys.begin(), keys.end());
  glance.whoToCall = sources.whoToCall;
  glance.after.assign(afterLines.begin(), afterLines.end());
  glance.printed = "Tessary · printed " + sources.day;
  return glance;
}

}  // namespace Studio
