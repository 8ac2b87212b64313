/*
 * Turns the setup answers into a JSON record and back, with SavedValue carrying the record to and
 * from the store. payload and read must agree on member names and on which may be absent, because
 * a later load opens what save wrote.
 */
#include "Studio/Setup/SetupAnswers.h"

#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/Decoder.h"
#include "StreamBase/Coding/Encoding.h"

namespace Studio {

bool SetupAnswers::recordsOnly() const { return sender == Sender::somethingElse; }

std::unordered_set<std::string> SetupAnswers::streamed(
    const std::unordered_set<std::string>& chosen) const {
  // With somethingElse as the sender nothing is streamed, whatever was chosen; an absent sender
  // does not count as that, so the choice passes through unchanged.
  if (recordsOnly()) return {};
  return chosen;
}

const SetupStore::SetupKind& SetupAnswers::kind() {
  static const SetupStore::SetupKind answers{"setup-answers", 1};
  return answers;
}

std::string SetupAnswers::payload() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["switching"] = StreamBase::encodeJson(switching);
  object["showsWords"] = showsWords;
  // An absent sender or picture is left out of the object, and read gives it back as absent.
  StreamBase::encodeIfPresent(object, "sender", sender);
  StreamBase::encodeIfPresent(object, "picture", picture);
  return StreamBase::jsonText(object, StreamBase::KeyOrder::sorted);
}

std::optional<SetupAnswers> SetupAnswers::read(std::string_view payload) {
  // The decoder checks each member's JSON type itself: a plain conversion would take 1 for
  // true, so a damaged record would open as answers nobody gave.
  try {
    const StreamBase::Json document = StreamBase::parseJson(payload);
    const StreamBase::Decoder root(document);
    SetupAnswers answers;
    answers.switching = root.decode<Switching>("switching");
    // Unlike switching, this member may be missing, and the answers then keep its default.
    if (const auto words = root.ifPresent("showsWords")) answers.showsWords = words->boolean();
    answers.sender = root.decodeIfPresent<Sender>("sender");
    answers.picture = root.decodeIfPresent<StreamBase::SourceID>("picture");
    return answers;
  } catch (const StreamBase::DecodingError&) {
    // One member that fails to decode discards the whole record, even when those before it were
    // read.
    return std::nullopt;
  }
}

SavedValue<SetupAnswers> SetupAnswers::load(SetupStore::SetupStore& store) {
  return SavedValue<SetupAnswers>::load(store, kind(), read);
}

SetupStore::SetupResult<void> SetupAnswers::save(const SetupAnswers& answers,
                                                 SetupStore::SetupStore& store) {
  return SavedValue<SetupAnswers>::save(answers, store, kind(),
                                        [](const SetupAnswers& saved) { return saved.payload(); });
}

}  // namespace Studio
