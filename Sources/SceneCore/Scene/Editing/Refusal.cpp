#include "SceneCore/Scene/Editing/Refusal.h"

#include "StreamBase/Coding/CaseTexts.h"

namespace SceneCore {

namespace {

constexpr StreamBase::CaseTexts<Refusal, 14> names{
    "Refusal",
    {{
        {Refusal::locked, "locked"},
        {Refusal::notFound, "notFound"},
        {Refusal::holdingSlideIsFixed, "holdingSlideIsFixed"},
        {Refusal::tooManyPictures, "tooManyPictures"},
        {Refusal::nothingChanged, "nothingChanged"},
        {Refusal::notAPicture, "notAPicture"},
        {Refusal::wouldNestAGroup, "wouldNestAGroup"},
        {Refusal::fading, "fading"},
        {Refusal::canvasBusy, "canvasBusy"},
        {Refusal::idInUse, "idInUse"},
        {Refusal::notAvailable, "notAvailable"},
        {Refusal::invalidValue, "invalidValue"},
        {Refusal::dragging, "dragging"},
        {Refusal::musicBreakOn, "musicBreakOn"},
    }}};

}  // namespace

std::string_view sentence(Refusal refusal) {
  switch (refusal) {
    case Refusal::locked:
      return "This layer is locked. Unlock it to change it.";
    case Refusal::notFound:
      return "That layer or scene is no longer there.";
    case Refusal::holdingSlideIsFixed:
      return "The Holding slide always fills the screen. Change it in Prepare \u203a Holding "
             "slide.";
    case Refusal::tooManyPictures:
      return "A scene shows at most 4 pictures. Hide one first.";
    case Refusal::nothingChanged:
      return "Nothing to change.";
    case Refusal::notAPicture:
      return "Only pictures can do that.";
    case Refusal::wouldNestAGroup:
      return "A group cannot go inside another group.";
    case Refusal::fading:
      return "Wait for the fade to finish.";
    case Refusal::canvasBusy:
      return "Stop the stream and recording to change the picture size.";
    case Refusal::idInUse:
      return "That is already in this setup.";
    case Refusal::notAvailable:
      return "That is not available yet.";
    case Refusal::invalidValue:
      return "That value cannot be used.";
    case Refusal::dragging:
      return "Finish the drag first.";
    case Refusal::musicBreakOn:
      return "Music break is on. Press Music break again to come back.";
  }
  return {};
}

std::string_view rawValue(Refusal refusal) { return names.text(refusal); }

std::optional<Refusal> refusalFromRawValue(std::string_view text) { return names.value(text); }

}  // namespace SceneCore

namespace StreamBase {

Json Codec<SceneCore::Refusal>::encode(SceneCore::Refusal refusal) {
  return SceneCore::names.encode(refusal);
}

SceneCore::Refusal Codec<SceneCore::Refusal>::decode(const Decoder& decoder) {
  return SceneCore::names.decode(decoder);
}

}  // namespace StreamBase
