/*
 * Decides which operations must wait while a pointer gesture works on a stack, and codes
 * operations as JSON. isHeldBack sorts the cases by how they name what they touch: by scene, by
 * stack, or by being about the Holding slide. It only answers the question; the caller acts on it.
 */
#include "SceneCore/Scene/Editing/SceneOperation.h"

#include "StreamBase/Coding/CaseCoding.h"
#include "StreamBase/Values/Overloaded.h"

namespace SceneCore {

namespace {

// A scene's identity and a stack are different types, so the scene is wrapped as a stack first;
// the Holding slide's stack therefore matches no scene.
bool isScene(const StackID& stack, const StreamBase::SceneID& scene) {
  return stack == StackID::scene(scene);
}

bool isHoldingSlide(const StackID& stack) {
  return std::holds_alternative<StackID::HoldingSlide>(stack.value);
}

}  // namespace

bool SceneOperation::isHeldBack(const StackID& gestureStack) const {
  using StreamBase::OneOf;
  using S = SceneOperation;
  // There is no catch-all branch, so a new case does not compile until it is placed in one of
  // these groups.
  return std::visit(
      StreamBase::Overloaded{
          [&](const OneOf<S::AddPictureCase, S::AddGraphicCase, S::SetGraphicsCase,
                          S::RemoveSceneCase> auto& operation) {
            return isScene(gestureStack, operation.scene);
          },
          [&](const S::UseWhatLiveHasCase& operation) {
            // Only the receiving scene counts: with a gesture on the scene named by from, the
            // operation is not held back.
            return isScene(gestureStack, operation.into);
          },
          [&](const OneOf<S::RemoveCase, S::DuplicateCase, S::RenameCase, S::LockCase, S::SeeCase,
                          S::ReorderCase, S::TypeCase, S::CropCase, S::ShowPartCase, S::FitCase,
                          S::SeeThroughBlackCase, S::PlaceCase, S::ResetCase, S::LayoutCase> auto&
                  operation) { return operation.in == gestureStack; },
          [&](const OneOf<S::UndoCase, S::RedoCase> auto& operation) {
            return operation.stack == gestureStack;
          },
          [&](const OneOf<S::AddToHoldingSlideCase, S::SetHoldingContentCase,
                          S::ResetHoldingSlideCase> auto&) { return isHoldingSlide(gestureStack); },
          [](const S::CanvasCase&) { return true; },
          // Scene list, scene settings, crop mode and the pointer's own steps.
          [](const OneOf<S::AddSceneCase, S::MoveSceneCase, S::RenameSceneCase, S::SetSceneTypeCase,
                         S::SetSoundCase, S::SetTransitionCase, S::SetSilentOnPurposeCase,
                         S::CropModeCase, S::SelectCase, S::PressCase, S::DragCase,
                         S::ReleaseCase> auto&) { return false; },
      },
      value);
}

StreamBase::Json SceneOperation::encode() const { return StreamBase::CaseCoding::encode(*this); }

SceneOperation SceneOperation::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<SceneOperation>(decoder);
}

}  // namespace SceneCore
