#include "StreamBase/Fit.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace StreamBase {

namespace {

constexpr CaseTexts<Fit, 4> texts{"Fit",
                                  {{{Fit::fit, "fit"},
                                    {Fit::fill, "fill"},
                                    {Fit::stretch, "stretch"},
                                    {Fit::actualSize, "actualSize"}}}};

}  // namespace

std::string_view rawValue(Fit fit) { return texts.text(fit); }

std::optional<Fit> fitFromRawValue(std::string_view text) { return texts.value(text); }

Json Codec<Fit>::encode(Fit fit) { return texts.encode(fit); }

Fit Codec<Fit>::decode(const Decoder& decoder) { return texts.decode(decoder); }

}  // namespace StreamBase
