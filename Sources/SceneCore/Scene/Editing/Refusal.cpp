/*
 * Turns a refusal into text for two readers: sentence gives the operator a line of plain English,
 * while rawValue and refusalFromRawValue translate to and from the case name used in JSON. The
 * names come from the caseTexts table in the header, so the wording of a sentence can change
 * without touching coded data.
 */
#include "SceneCore/Scene/Editing/Refusal.h"

namespace SceneCore {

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
      // The number is written into the text, so a changed picture limit needs a new sentence here.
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
  // Reached only by a value that is none of the enumerators, which then gets an empty text.
  return {};
}

std::string_view rawValue(Refusal refusal) { return StreamBase::caseTexts<Refusal>.text(refusal); }

std::optional<Refusal> refusalFromRawValue(std::string_view text) {
  return StreamBase::caseTexts<Refusal>.value(text);
}

}  // namespace SceneCore
