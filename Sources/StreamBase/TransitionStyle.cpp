#include "StreamBase/TransitionStyle.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace StreamBase {

namespace {

constexpr CaseTexts<TransitionStyle, 1> texts{"TransitionStyle",
                                              {{{TransitionStyle::fade, "fade"}}}};

}  // namespace

std::string_view rawValue(TransitionStyle style) { return texts.text(style); }

std::optional<TransitionStyle> transitionStyleFromRawValue(std::string_view text) {
  return texts.value(text);
}

Json Codec<TransitionStyle>::encode(TransitionStyle style) { return texts.encode(style); }

TransitionStyle Codec<TransitionStyle>::decode(const Decoder& decoder) {
  return texts.decode(decoder);
}

}  // namespace StreamBase
