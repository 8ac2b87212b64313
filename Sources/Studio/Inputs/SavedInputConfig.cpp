// The two conversions between a saved record and the configuration the engine runs.
#include <climits>

#include "StreamBase/Values/Overloaded.h"
#include "Studio/Inputs/SavedInput.h"

namespace Studio {

namespace {

// The text without its first `count` characters, counted as UTF-8 code points so that a
// character is never cut in two; empty when it has no more.
std::string droppingFirst(const std::string& text, std::size_t count) {
  // A byte offset that rests on the start of a character or at the end of the text. Dropping 4
  // from "app:abc" leaves "abc".
  std::size_t at = 0;
  for (std::size_t dropped = 0; dropped < count && at < text.size(); ++dropped) {
    // Steps over the first byte of a character, then over its continuation bytes, which have the
    // top bits 10. Dropping 1 from "é1" moves from 0 to 1, then past the second byte of "é" to 2,
    // leaving "1".
    ++at;
    while (at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
  }
  return text.substr(at);
}

// How many input channels a source on these channels takes up to: the pair's second channel,
// or the single one.
int channelCount(const InputKit::SoundChannels& channels) {
  // A single channel 1 gives 1 and the pair starting at 1 gives 2, which `config` turns back into
  // the same channels.
  if (channels.kind == InputKit::SoundChannels::Case::mono) return channels.channel;
  // Adding 1 to INT_MAX would overflow a signed int, which is undefined, so the count stops there.
  return channels.channel < INT_MAX ? channels.channel + 1 : INT_MAX;
}

}  // namespace

InputKit::InputConfig SavedInput::config() const {
  using namespace InputKit;
  // Worked out for every kind, though only pictures, video files, PDFs and web pages use it.
  const Platform::Url address = url.value_or(Platform::Url::fromFilePath("/"));
  switch (kind) {
    case Kind::camera:
      return CameraConfig{deviceID, deviceName};
    case Kind::sound:
      return SoundDeviceConfig{deviceID, deviceName, SoundChannels::standard(channels)};
    case Kind::image:
      return InputConfig::image(address);
    case Kind::file:
      return FileConfig{address,
                        loops.value_or(false) ? FileConfig::AtEnd::loop : FileConfig::AtEnd::hold};
    case Kind::pages:
      // Being present is what counts: even an empty picture list is taken before the URL.
      return pictures ? PagesConfig::pictures(*pictures) : PagesConfig::pdf(address);
    case Kind::webPage:
      return WebPageConfig(address, pageDevice.value_or(PageDevice::computer));
    case Kind::ndi:
      // The source is found by its plain name, so deviceName is used and not deviceID, which has
      // "ndi:" in front.
      return NDIConfig{deviceName};
    case Kind::appSound:
      // Only the length of the prefix is used; the text itself is not compared with "app:".
      return AppSoundConfig{droppingFirst(deviceID, std::string_view("app:").size()), deviceName,
                            playsHere.value_or(false)};
    case Kind::screen:
      return ScreenConfig{droppingFirst(deviceID, std::string_view("screen:").size()), deviceName};
  }
  // Every named kind has returned by now; this covers a value outside the enumeration.
  return CameraConfig{deviceID, deviceName};
}

SavedInput SavedInput::of(const InputKit::InputConfig& config, std::string name, std::string id) {
  using namespace InputKit;
  // The id is taken in the form the configuration gives, prefix included, since `config` cuts the
  // prefix off again. The kind is still the default camera here; the visit below sets the real
  // one.
  SavedInput record{.id = std::move(id),
                    .name = std::move(name),
                    .deviceID = config.deviceID().value_or(std::string())};
  // One handler for each type of configuration; a type without a matching handler does not
  // compile.
  std::visit(StreamBase::Overloaded{
                 [&](const CameraConfig& camera) {
                   record.kind = Kind::camera;
                   record.deviceName = camera.deviceName;
                 },
                 [&](const SoundDeviceConfig& sound) {
                   record.kind = Kind::sound;
                   record.deviceName = sound.deviceName;
                   record.channels = channelCount(sound.channels);
                 },
                 [&](const InputConfig::Image& image) {
                   record.kind = Kind::image;
                   record.url = image.url;
                 },
                 [&](const FileConfig& file) {
                   record.kind = Kind::file;
                   record.url = file.url;
                   // Stored as false too, not left absent, so this record differs under == from
                   // one where `loops` was never set, though both hold the last picture.
                   record.loops = file.atEnd == FileConfig::AtEnd::loop;
                 },
                 [&](const PagesConfig& pages) {
                   record.kind = Kind::pages;
                   if (const auto* pdf = std::get_if<PagesConfig::Pdf>(&pages.value)) {
                     record.url = pdf->url;
                   } else {
                     // The value is either a PDF or pictures, so std::get cannot throw once the
                     // PDF has been ruled out.
                     record.pictures = std::get<PagesConfig::Pictures>(pages.value).urls;
                   }
                 },
                 [&](const WebPageConfig& page) {
                   record.kind = Kind::webPage;
                   record.url = page.url;
                   // The computer is left absent, which `config` reads back as the computer.
                   if (page.device() != PageDevice::computer) record.pageDevice = page.device();
                 },
                 [&](const NDIConfig& ndi) {
                   record.kind = Kind::ndi;
                   record.deviceName = ndi.source;
                 },
                 [&](const AppSoundConfig& app) {
                   record.kind = Kind::appSound;
                   record.deviceName = app.appName;
                   record.playsHere = app.playsHere;
                 },
                 [&](const ScreenConfig& screen) {
                   record.kind = Kind::screen;
                   record.deviceName = screen.displayName;
                 },
             },
             config.value);
  // A configuration says nothing of `who`, `soundOff`, `level` or `lipSyncWith`, so they are
  // absent here; a caller replacing an existing record has to carry them over itself.
  return record;
}

}  // namespace Studio
