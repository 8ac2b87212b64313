// Both saved scenes documents over any bytes: reading gives a loaded document, a damaged one or
// the reader's error, never anything else; a current document is written back as bytes that
// read as the same show.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "SceneCore/Scene/Format/ScenesFormat.h"

namespace {

using namespace SceneCore;

template <class Payload, class Decode>
void readAndWriteBack(std::string_view bytes, Decode decode) {
  const ScenesFormat::Reading<Payload> reading = decode(bytes);
  const auto* loaded = reading.loaded();
  if (loaded == nullptr) return;
  const auto* current =
      std::get_if<typename ScenesFormat::Loaded<Payload>::Current>(&loaded->value);
  if (current == nullptr) return;
  const ScenesFormat::Reading<Payload> again = decode(ScenesFormat::encode(current->payload));
  if (again.loaded() == nullptr || !(*again.loaded() == *loaded)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  readAndWriteBack<StreamBase::SharedList<Scene>>(bytes, ScenesFormat::decodeScenes);
  readAndWriteBack<HoldingSlide>(bytes, ScenesFormat::decodeHoldingSlide);
  return 0;
}
