#pragma once

#include <optional>
#include <string_view>

#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

// Why an edit of the scenes or of the program was refused. Each case has one sentence for the
// operator; the first check of an edit that fails ends it with nothing kept.
enum class Refusal {
  locked,
  notFound,
  holdingSlideIsFixed,
  tooManyPictures,
  nothingChanged,
  notAPicture,
  wouldNestAGroup,
  fading,
  canvasBusy,
  idInUse,
  notAvailable,
  invalidValue,
  dragging,
  musicBreakOn,
};

// The one line shown to the operator.
std::string_view sentence(Refusal refusal);
// The case name, which is also its JSON text.
std::string_view rawValue(Refusal refusal);
// The case named exactly by the text; otherwise absent.
std::optional<Refusal> refusalFromRawValue(std::string_view text);

// Ends the edit in progress: the reducer catches the refusal and keeps nothing of the edit.
[[noreturn]] inline void refuse(Refusal refusal) { throw refusal; }

}  // namespace SceneCore

template <>
inline constexpr auto StreamBase::caseTexts<SceneCore::Refusal> =
    StreamBase::makeCaseTexts<SceneCore::Refusal>(
        "Refusal", {{SceneCore::Refusal::locked, "locked"},
                    {SceneCore::Refusal::notFound, "notFound"},
                    {SceneCore::Refusal::holdingSlideIsFixed, "holdingSlideIsFixed"},
                    {SceneCore::Refusal::tooManyPictures, "tooManyPictures"},
                    {SceneCore::Refusal::nothingChanged, "nothingChanged"},
                    {SceneCore::Refusal::notAPicture, "notAPicture"},
                    {SceneCore::Refusal::wouldNestAGroup, "wouldNestAGroup"},
                    {SceneCore::Refusal::fading, "fading"},
                    {SceneCore::Refusal::canvasBusy, "canvasBusy"},
                    {SceneCore::Refusal::idInUse, "idInUse"},
                    {SceneCore::Refusal::notAvailable, "notAvailable"},
                    {SceneCore::Refusal::invalidValue, "invalidValue"},
                    {SceneCore::Refusal::dragging, "dragging"},
                    {SceneCore::Refusal::musicBreakOn, "musicBreakOn"}});
