/*
 * Keeps the engine's listening output in step with the observed state. What is to be heard is
 * worked out afresh from that state for each call that opens or switches the output. The setters
 * therefore update their observable before they call the engine, or the old choice would be
 * played. Hearing a web page builds on ordinary listening and undoes its own part when the output
 * does not open.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "Studio/Sound/SoundActions.h"

// Listening on this computer: the choice of what is heard, opening, switching and stopping the
// listening output, hearing one web page here, the output, the volume and the sources left out.
namespace Studio {

using StreamBase::SourceID;

SoundKit::ListenChoice SoundActions::listenChoice(const std::optional<SourceID>& only) const {
  if (only) {
    if (const std::optional<InputKit::SourceEntry> entry = engine().sources().entry(*only)) {
      // A source the engine does not know falls through to the program below, so a stale id still
      // gives something to hear.
      return SoundKit::ListenChoice::input(entry->key());
    }
  }
  // Left-out ids that are no sound input any more stay left out but change nothing.
  std::set<SourceID> without;
  for (const SavedInput& input : inputs_.sounds()) {
    if (leftOut().contains(input.source())) without.insert(input.source());
  }
  if (without.empty()) return SoundKit::ListenChoice::program();
  return SoundKit::ListenChoice::programWithout(std::move(without));
}

std::vector<StreamEngine::ListenDevice::Output> SoundActions::outputs() const {
  return StreamEngine::ListenDevice::outputs(engine().settings().soundServer);
}

void SoundActions::open(const std::optional<SourceID>& only) {
  // The volume and the output come from the observables, not from parameters, so a caller changing
  // either must set it first.
  const Platform::Expected<void> opened =
      engine().startListening(listenChoice(only), static_cast<float>(volume()), output());
  if (opened) {
    listening_.set(true);
    hearingOnly_.set(only);
    say_(std::nullopt);
    return;
  }
  // A failed switch to another output also ends here, so the state reads as not listening and no
  // source is heard alone.
  listening_.set(false);
  hearingOnly_.set(std::nullopt);
  if (!output()) {
    say_(std::string(defaultOutputFailed));
    return;
  }
  // The stored output is an id, so its readable name is looked up for the message. When the list
  // lacks it, the general words stay: "That sound output is not connected."
  std::string name(unknownOutput);
  for (const StreamEngine::ListenDevice::Output& each : outputs()) {
    if (each.id == *output()) name = each.name;
  }
  say_(name + std::string(notConnected));
}

void SoundActions::listen(bool on, const std::optional<SourceID>& only) {
  if (on && listening()) {
    engine().setListen(listenChoice(only), static_cast<float>(volume()));
    hearingOnly_.set(only);
    return;
  }
  if (on) {
    open(only);
    return;
  }
  engine().stopListening();
  listening_.set(false);
  hearingOnly_.set(std::nullopt);
  if (hearingPage()) {
    engine().hearPageHere(std::nullopt);
    hearingPage_.set(std::nullopt);
  }
}

void SoundActions::hearPage(const SourceID& page, bool on) {
  if (on) {
    engine().hearPageHere(page);
    listen(true, page);
    // Listening returns no result, so its observable tells whether the output opened. On failure
    // the page request made above is withdrawn.
    if (listening()) {
      hearingPage_.set(page);
    } else {
      hearingPage_.set(std::nullopt);
      engine().hearPageHere(std::nullopt);
    }
    return;
  }
  if (hearingPage() != page) return;
  engine().hearPageHere(std::nullopt);
  hearingPage_.set(std::nullopt);
  // The page is already cleared, so stopping does not withdraw it a second time. If the operator
  // has since switched to the program or another source, that listening carries on.
  if (listening() && hearingOnly() == page) listen(false, std::nullopt);
}

void SoundActions::setOutput(const std::optional<std::string>& output) {
  output_.set(output);
  (void)defaults_.setValue(output, outputKey);
  if (listening()) open(hearingOnly());
}

void SoundActions::setVolume(double volume) {
  if (!std::isfinite(volume)) return;
  const double kept = std::clamp(volume, 0.0, 1.0);
  volume_.set(kept);
  (void)defaults_.setValue(std::optional<double>(kept), volumeKey);
  engine().setListen(listenChoice(hearingOnly()), static_cast<float>(kept));
}

bool SoundActions::canLeaveOut(const SourceID& id) const {
  // A source already left out passes at once, so asking again is not refused even when nothing
  // else remains.
  if (leftOut().contains(id)) return true;
  const InputActions::List sounds = inputs_.sounds();
  // With inputs A and B and B left out, A is refused: A is the source itself and B is not heard.
  return std::any_of(sounds.begin(), sounds.end(), [&](const SavedInput& input) {
    return input.source() != id && !leftOut().contains(input.source());
  });
}

void SoundActions::setLeftOut(const SourceID& id, bool out) {
  std::set<SourceID> changed = leftOut();
  if (out) {
    if (!canLeaveOut(id)) {
      say_(std::string(nothingLeftToHear));
      return;
    }
    changed.insert(id);
  } else {
    changed.erase(id);
  }
  // A set of ids is kept in ascending order: the list is stored sorted.
  std::vector<std::string> stored;
  // The strings are copied out before the set is moved into the observable, which leaves nothing
  // dependable to read in the local one.
  for (const SourceID& each : changed) stored.push_back(each.rawValue);
  leftOut_.set(std::move(changed));
  (void)defaults_.setValue(std::optional<std::vector<std::string>>(std::move(stored)), leftOutKey);
  engine().setListen(listenChoice(hearingOnly()), static_cast<float>(volume()));
}

}  // namespace Studio
