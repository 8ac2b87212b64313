#include "Studio/Setup/UsualService.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"

namespace Studio {

const SetupStore::SetupKind& UsualService::kind() {
  static const SetupStore::SetupKind usual{"usual-service", 1};
  return usual;
}

std::string UsualService::payload() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["scenes"] = StreamBase::encodeJson(scenes);
  // The moment as a plain number, not the date text other records use: the seconds keep their
  // fraction, so the record reads back the very moment it was saved at.
  object["saved"] = StreamBase::finiteNumber(saved.secondsSinceReferenceDate);
  return StreamBase::jsonText(object, StreamBase::KeyOrder::sorted);
}

std::optional<UsualService> UsualService::read(std::string_view payload) {
  try {
    const StreamBase::Json document = StreamBase::parseJson(payload);
    const StreamBase::Decoder root(document);
    UsualService usual;
    usual.saved = Platform::Date{root["saved"].number()};
    usual.scenes = root.decode<std::vector<SceneCore::Scene>>("scenes");
    return usual;
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

SavedValue<UsualService> UsualService::load(SetupStore::SetupStore& store) {
  return SavedValue<UsualService>::load(store, kind(), read);
}

SetupStore::SetupResult<void> UsualService::save(const UsualService& usual,
                                                 SetupStore::SetupStore& store) {
  return SavedValue<UsualService>::save(
      usual, store, kind(), [](const UsualService& record) { return record.payload(); });
}

}  // namespace Studio
