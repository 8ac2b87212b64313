/*
 * Answers what a record's kind implies, converts kinds to and from their saved text, and makes a
 * record from a listed device. The member functions hand their own kind to the free functions, so
 * both give the same answer.
 */
#include "Studio/Inputs/SavedInput.h"

namespace Studio {

bool hasPicture(SavedInput::Kind kind) {
  return kind != SavedInput::Kind::sound && kind != SavedInput::Kind::appSound;
}

std::optional<SceneCore::SoundPage::Kind> soundKind(SavedInput::Kind kind) {
  using Kind = SavedInput::Kind;
  using Sound = SceneCore::SoundPage::Kind;
  // Without a default, a compiler that checks switches can report a kind added later; until
  // listed, it would count as having no sound.
  switch (kind) {
    case Kind::sound:
    case Kind::appSound:
      return Sound::device;
    case Kind::file:
    case Kind::webPage:
    case Kind::ndi:
      return Sound::media;
    case Kind::camera:
    case Kind::image:
    case Kind::pages:
    case Kind::screen:
      break;
  }
  return std::nullopt;
}

std::string_view rawValue(SavedInput::Kind kind) {
  return StreamBase::caseTexts<SavedInput::Kind>.text(kind);
}

std::optional<SavedInput::Kind> savedInputKindFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<SavedInput::Kind>.value(text);
}

// The qualifier is needed: inside the member, the plain name finds the member itself, which takes
// no argument.
bool SavedInput::hasPicture() const { return Studio::hasPicture(kind); }

std::optional<SceneCore::SoundPage::Kind> SavedInput::soundKind() const {
  return Studio::soundKind(kind);
}

SavedInput SavedInput::of(const InputKit::DeviceInfo& device, std::string id) {
  return SavedInput{
      .id = std::move(id),
      .name = device.name,
      .kind = device.kind == InputKit::DeviceKind::camera ? Kind::camera : Kind::sound,
      .deviceID = device.id,
      .deviceName = device.name,
      .channels = device.channels};
}

}  // namespace Studio
