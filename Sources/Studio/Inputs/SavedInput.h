#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "InputKit/Contract/DeviceInfo.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/PageDevice.h"
#include "InputKit/Contract/SavedSource.h"
#include "SceneCore/Program/SoundPage.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/Coding/UrlCodec.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace Studio {

// One entry of a church's input catalogue: a camera, sound device, picture, video file, set of
// pages, web page, NDI source, app's sound or screen, with what the studio keeps for it from
// one run to the next. A value, compared and hashed over every field, identified by `id`. The
// engine works with the source's configuration instead (`config`), made afresh whenever the
// catalogue is handed to the engine.
//
// In JSON an object of the fields under their own names. The six members "id" to "channels"
// are always written and must be there with their types; the optional ones are left out when
// absent (never null) and read as absent when missing or null. Members of other names are
// ignored. A record whose `level` is not finite cannot be written. Made with designated
// initialisers; a field left out is empty, 0 or absent.
struct SavedInput {
  // What sort of source it is. Saved as its raw value, read case-sensitively.
  enum class Kind { camera, sound, image, file, pages, webPage, ndi, appSound, screen };

  // The text of the source's id: a UUID made when it was added, unique within the list.
  std::string id{};
  // The name the operator gave it.
  std::string name{};
  Kind kind = Kind::camera;
  // What is behind it: a camera's or sound device's own id; "ndi:" and the NDI source's name;
  // "app:" and the app's identifier; "screen:" and the display's id; empty for pictures, files,
  // pages and web pages.
  std::string deviceID{};
  // The device's, NDI source's, app's or display's own name; empty for the kinds without one.
  std::string deviceName{};
  // A sound device's input channels: below 2 it is taken as channel 1 alone, otherwise as the
  // pair 1 and 2. 0 for every other kind.
  int channels = 0;
  // The registry's role, paired sound and device identity; absent when they are the default
  // (role camera, nothing paired, no identity).
  std::optional<InputKit::SavedSource> who = std::nullopt;
  // The picture, video file, PDF or web page.
  std::optional<Platform::Url> url = std::nullopt;
  // A pages source made of pictures, in page order; when present `url` is not used.
  std::optional<std::vector<Platform::Url>> pictures = std::nullopt;
  // A video file plays again at its end; false or absent: it holds its last picture.
  std::optional<bool> loops = std::nullopt;
  // An app's sound is played on this computer too; false or absent: it is not.
  std::optional<bool> playsHere = std::nullopt;
  // The source's sound is switched off; false or absent: on.
  std::optional<bool> soundOff = std::nullopt;
  // The source's sound level as a linear gain; absent means 1.
  std::optional<double> level = std::nullopt;
  // The picture source this sound is lip-synced with.
  std::optional<StreamBase::SourceID> lipSyncWith = std::nullopt;
  // A web page shown as a tablet or phone; absent means a computer (never stored).
  std::optional<InputKit::PageDevice> pageDevice = std::nullopt;

  // A device of the device catalogue under the given id: a camera when the device is one,
  // otherwise a sound device, named after it, with its id and channel count.
  static SavedInput of(const InputKit::DeviceInfo& device, std::string id);
  // The record that stands for a configuration, under the given name and id.
  static SavedInput of(const InputKit::InputConfig& config, std::string name, std::string id);

  // The configuration the record stands for. A record without the URL it needs gets the
  // root folder's file URL; a deviceID shorter than its "app:" or "screen:" gives an empty id.
  InputKit::InputConfig config() const;
  StreamBase::SourceID source() const { return StreamBase::SourceID(id); }
  bool hasPicture() const;
  // Under which kind the source is listed on the live sound page; none for a source without
  // sound.
  std::optional<SceneCore::SoundPage::Kind> soundKind() const;

  bool operator==(const SavedInput&) const = default;
  static constexpr auto description() {
    using S = SavedInput;
    using StreamBase::field;
    return StreamBase::describe(
        field("id", &S::id), field("name", &S::name), field("kind", &S::kind),
        field("deviceID", &S::deviceID), field("deviceName", &S::deviceName),
        field("channels", &S::channels), field("who", &S::who), field("url", &S::url),
        field("pictures", &S::pictures), field("loops", &S::loops),
        field("playsHere", &S::playsHere), field("soundOff", &S::soundOff),
        field("level", &S::level), field("lipSyncWith", &S::lipSyncWith),
        field("pageDevice", &S::pageDevice));
  }
};

// False for sound and appSound only.
bool hasPicture(SavedInput::Kind kind);
// device for sound and appSound; media for file, webPage and ndi; none for the others.
std::optional<SceneCore::SoundPage::Kind> soundKind(SavedInput::Kind kind);

// "camera", "sound", "image", "file", "pages", "webPage", "ndi", "appSound", "screen".
std::string_view rawValue(SavedInput::Kind kind);
// The kind named exactly by the text; otherwise absent.
std::optional<SavedInput::Kind> savedInputKindFromRawValue(std::string_view text);

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::SavedInput::Kind> =
    StreamBase::makeCaseTexts<Studio::SavedInput::Kind>(
        "SavedInput.Kind", {{Studio::SavedInput::Kind::camera, "camera"},
                            {Studio::SavedInput::Kind::sound, "sound"},
                            {Studio::SavedInput::Kind::image, "image"},
                            {Studio::SavedInput::Kind::file, "file"},
                            {Studio::SavedInput::Kind::pages, "pages"},
                            {Studio::SavedInput::Kind::webPage, "webPage"},
                            {Studio::SavedInput::Kind::ndi, "ndi"},
                            {Studio::SavedInput::Kind::appSound, "appSound"},
                            {Studio::SavedInput::Kind::screen, "screen"}});

namespace Studio {

// Every kind, in the order the kinds are listed.
inline constexpr auto allSavedInputKinds = StreamBase::caseTexts<SavedInput::Kind>.values();

}  // namespace Studio
