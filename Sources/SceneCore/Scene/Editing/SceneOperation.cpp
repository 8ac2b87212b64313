#include "SceneCore/Scene/Editing/SceneOperation.h"

#include <type_traits>

#include "StreamBase/Coding/CaseCoding.h"

namespace SceneCore {

namespace {

bool isScene(const StackID& stack, const StreamBase::SceneID& scene) {
  return stack == StackID::scene(scene);
}

bool isHoldingSlide(const StackID& stack) {
  return std::holds_alternative<StackID::HoldingSlide>(stack.value);
}

}  // namespace

bool SceneOperation::isHeldBack(const StackID& gestureStack) const {
  return std::visit(
      [&gestureStack](const auto& operation) -> bool {
        using Case = std::decay_t<decltype(operation)>;
        if constexpr (std::is_same_v<Case, AddPictureCase> ||
                      std::is_same_v<Case, AddGraphicCase> ||
                      std::is_same_v<Case, SetGraphicsCase> ||
                      std::is_same_v<Case, RemoveSceneCase>) {
          return isScene(gestureStack, operation.scene);
        } else if constexpr (std::is_same_v<Case, UseWhatLiveHasCase>) {
          return isScene(gestureStack, operation.into);
        } else if constexpr (std::is_same_v<Case, RemoveCase> ||
                             std::is_same_v<Case, DuplicateCase> ||
                             std::is_same_v<Case, RenameCase> || std::is_same_v<Case, LockCase> ||
                             std::is_same_v<Case, SeeCase> || std::is_same_v<Case, ReorderCase> ||
                             std::is_same_v<Case, TypeCase> || std::is_same_v<Case, CropCase> ||
                             std::is_same_v<Case, ShowPartCase> || std::is_same_v<Case, FitCase> ||
                             std::is_same_v<Case, SeeThroughBlackCase> ||
                             std::is_same_v<Case, PlaceCase> || std::is_same_v<Case, ResetCase> ||
                             std::is_same_v<Case, LayoutCase>) {
          return operation.in == gestureStack;
        } else if constexpr (std::is_same_v<Case, UndoCase> || std::is_same_v<Case, RedoCase>) {
          return operation.stack == gestureStack;
        } else if constexpr (std::is_same_v<Case, AddToHoldingSlideCase> ||
                             std::is_same_v<Case, SetHoldingContentCase> ||
                             std::is_same_v<Case, ResetHoldingSlideCase>) {
          return isHoldingSlide(gestureStack);
        } else if constexpr (std::is_same_v<Case, CanvasCase>) {
          return true;
        } else {
          return false;
        }
      },
      value);
}

StreamBase::Json SceneOperation::encode() const { return StreamBase::CaseCoding::encode(*this); }

SceneOperation SceneOperation::decode(const StreamBase::Decoder& decoder) {
  return StreamBase::CaseCoding::decode<SceneOperation>(decoder);
}

}  // namespace SceneCore
