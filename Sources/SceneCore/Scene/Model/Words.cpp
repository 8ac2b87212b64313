/*
 * Writes the text, colour and size to JSON and reads them back by name, without checking ranges.
 */
#include "SceneCore/Scene/Model/Words.h"

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

StreamBase::Json Words::encode() const {
  StreamBase::Json object = StreamBase::Json::object();
  object["text"] = text;
  // JSON has no way to write NaN or an infinity, so the numbers pass through finiteNumber on their
  // way out.
  object["red"] = StreamBase::finiteNumber(red);
  object["green"] = StreamBase::finiteNumber(green);
  object["blue"] = StreamBase::finiteNumber(blue);
  object["size"] = StreamBase::finiteNumber(size);
  return object;
}

Words Words::decode(const StreamBase::Decoder& decoder) {
  Words words;
  words.text = decoder.decode<std::string>("text");
  words.red = decoder.decode<double>("red");
  words.green = decoder.decode<double>("green");
  words.blue = decoder.decode<double>("blue");
  words.size = decoder.decode<double>("size");
  return words;
}

}  // namespace SceneCore
