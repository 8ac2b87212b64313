/*
 * Turns devices, typed addresses, files and apps into choices, each holding a name, a line of
 * detail and a complete configuration, so that adding one needs nothing more from where it came.
 * Device lists, the NDI search and the setup of a video run on the work queue, and answers through
 * `done` arrive on the main queue. `usedDevices` gathers the device ids already in the catalogue,
 * the kind of set `choices` takes to leave devices out. The picked choice goes through `add`,
 * which settles its name.
 */
#include <filesystem>
#include <utility>

#include "InputKit/Contract/FileConfig.h"
#include "SceneCore/Scene/Model/UnicodeText.h"
#include "Studio/Inputs/InputActions.h"
#include "Studio/Inputs/WebAddress.h"

// What the add-source wizard offers and adds: the choices of the device-backed kinds, those
// made from a typed address, files, pictures and an app, and adding the one chosen.
namespace Studio {

using InputKit::DeviceInfo;
using InputKit::DeviceKind;
using InputKit::InputConfig;

namespace {

SourceChoice deviceChoice(const DeviceInfo& device) {
  if (device.kind == DeviceKind::sound) {
    // The same rule `SavedInput::config` applies, so the words shown match what will run: a device
    // with 8 channels is offered as the pair 1 and 2.
    const InputKit::SoundChannels channels = InputKit::SoundChannels::standard(device.channels);
    return {device.name, "Sound only, " + channels.words(),
            InputKit::SoundDeviceConfig{device.id, device.name, channels}};
  }
  if (device.kind == DeviceKind::screen) {
    return {device.name, "This computer's screen", InputKit::ScreenConfig{device.id, device.name}};
  }
  // Whatever is neither sound nor screen is offered as a camera.
  return {device.name, "Camera", InputKit::CameraConfig{device.id, device.name}};
}

SourceChoice ndiChoice(const std::string& source) {
  return {source, "NDI\u00AE on your network", InputKit::NDIConfig{source}};
}

// The devices' list of the kind, when it is one the catalogue lists.
std::optional<DeviceKind> listedKind(SavedInput::Kind kind) {
  switch (kind) {
    case SavedInput::Kind::camera:
      return DeviceKind::camera;
    case SavedInput::Kind::sound:
      return DeviceKind::sound;
    case SavedInput::Kind::screen:
      return DeviceKind::screen;
    // NDI ends here too, as its sources come from a network search; `choices` therefore tests for
    // it separately.
    default:
      return std::nullopt;
  }
}

InputActions::Choices unused(InputActions::Choices all,
                             const std::unordered_set<std::string>& used) {
  InputActions::Choices kept;
  for (SourceChoice& choice : all) {
    // Compared in the form records store, prefix included: an NDI source "Hall" is looked up as
    // "ndi:Hall". A choice without a device id is always kept.
    const std::optional<std::string> device = choice.config.deviceID();
    if (!device || !used.contains(*device)) kept.push_back(std::move(choice));
  }
  return kept;
}

}  // namespace

void InputActions::choices(SavedInput::Kind kind, std::unordered_set<std::string> used,
                           const DeviceListing& catalog, InputKit::NDIRuntime ndi,
                           Platform::TaskQueue& work, Platform::MainQueue& main,
                           std::function<void(Choices)> done) {
  const std::optional<DeviceKind> devices = listedKind(kind);
  if (kind != SavedInput::Kind::ndi && !devices) {
    // Kinds with nothing to list still get an answer, an empty one, by way of the main queue like
    // the others.
    main.async([done = std::move(done)] { done({}); });
    return;
  }
  // `catalog` and `main` are held by reference and must outlive the queued work; the rest is moved
  // in. The lambda is mutable because it moves its captures on.
  work.async([kind, devices, used = std::move(used), &catalog, ndi = std::move(ndi), &main,
              done = std::move(done)]() mutable {
    Choices all;
    if (kind == SavedInput::Kind::ndi) {
      // The search is given a time to run, so it belongs on the work queue, where it does not hold
      // up the main one.
      for (const std::string& source : ndi.sources(ndiSearchSeconds)) {
        all.push_back(ndiChoice(source));
      }
    } else {
      for (const DeviceInfo& device : catalog.devices(*devices)) {
        all.push_back(deviceChoice(device));
      }
    }
    // The capture is evaluated here, on the work queue, so the main queue only receives the
    // filtered list.
    main.async([offered = unused(std::move(all), used), done = std::move(done)]() mutable {
      done(std::move(offered));
    });
  });
}

std::optional<SourceChoice> InputActions::page(std::string_view typed) {
  std::optional<Platform::Url> address = webAddress(typed);
  if (!address) return std::nullopt;
  // Copied out before the address is moved into the configuration; an address without a host gives
  // an empty name.
  std::string host = address->host().value_or("");
  return SourceChoice{std::move(host), "Web page",
                      InputKit::WebPageConfig(std::move(*address), InputKit::PageDevice::computer)};
}

SourceChoice InputActions::pages(std::vector<Platform::Url> pictures, std::string name) {
  // Counted before the pictures are moved away below. Twelve pictures give "12 slides, one at a
  // time".
  std::string detail = std::to_string(pictures.size()) + " slides, one at a time";
  return {std::move(name), std::move(detail), InputKit::PagesConfig::pictures(std::move(pictures))};
}

void InputActions::file(const Platform::Url& url, SavedInput::Kind as, Platform::TaskQueue& work,
                        Platform::MainQueue& main,
                        std::function<void(std::optional<SourceChoice>)> done) {
  // Only the last extension is cut: "Easter.final.mp4" is named "Easter.final".
  std::string name = std::filesystem::path(url.lastPathComponent()).stem().string();
  // Shared by all the branches so that each answers on the main queue, whichever queue it runs on.
  // It refers to `main`, which must still exist when the video branch finishes.
  auto answer = [&main, done = std::move(done)](std::optional<SourceChoice> choice) {
    main.async([choice = std::move(choice), done] { done(choice); });
  };
  switch (as) {
    case SavedInput::Kind::pages:
      answer(SourceChoice{std::move(name), "PDF, one page at a time",
                          InputKit::PagesConfig::pdf(url)});
      return;
    case SavedInput::Kind::image:
      answer(SourceChoice{std::move(name), "Image", InputConfig::image(url)});
      return;
    case SavedInput::Kind::file:
      work.async([url, name = std::move(name), answer = std::move(answer)]() mutable {
        InputKit::FileConfig video = InputKit::FileConfig::standard(url);
        // Read before `video` is moved into the choice, so the words agree with the configuration
        // that is added.
        std::string detail = video.atEnd == InputKit::FileConfig::AtEnd::loop
                                 ? "Video, plays again at its end"
                                 : "Video, holds its last picture";
        answer(SourceChoice{std::move(name), std::move(detail), std::move(video)});
      });
      return;
    default:
      // The remaining kinds are not made from a file; the caller still gets its one answer.
      answer(std::nullopt);
  }
}

SourceChoice InputActions::app(std::string bundleID, std::string name) {
  // The name is copied here and moved only in the next statement; moving it first would leave one
  // of the two without it. The false means the app is not played on this computer as well.
  InputKit::AppSoundConfig sound{std::move(bundleID), name, false};
  return {std::move(name), "Sound only, from the app", std::move(sound)};
}

std::unordered_set<std::string> InputActions::usedDevices() const {
  std::unordered_set<std::string> used;
  // A set, so the records without a device together add one empty text.
  for (const SavedInput& input : all()) used.insert(input.deviceID);
  return used;
}

std::optional<std::string> InputActions::add(
    const SourceChoice& choice, const std::string& named,
    const std::unordered_set<StreamBase::SceneID>& scenes) {
  // Saved as typed but for white space and new lines around it, which no name shows.
  const std::string trimmed = SceneCore::trimmedOfWhiteSpace(named);
  // A name of nothing but blanks falls back to the choice's own: "  " for a camera called "Left"
  // is saved as "Left", and " Pulpit " as "Pulpit".
  return addSource(choice.config, trimmed.empty() ? choice.name : trimmed, scenes);
}

}  // namespace Studio
