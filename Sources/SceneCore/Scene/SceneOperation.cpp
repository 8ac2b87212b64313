/*
 * Writes, reads and hashes a scene operation, and tells whether it concerns the stack a gesture is
 * working on. Coding and hashing are generic over the variant: each case supplies caseName, keys
 * and fields(), and the templates walk these together, so a new case needs no code of its own for
 * them. isHeldBack is different, as it names the cases one by one.
 */
#include "SceneCore/Scene/SceneOperation.h"

#include <cstddef>
#include <type_traits>
#include <utility>

#include "Platform/Base/ContainerHash.h"
#include "SceneCore/Scene/EmptyCase.h"
#include "StreamBase/Coding/Codec.h"

namespace SceneCore {

namespace {

using StreamBase::Json;
using Operation = SceneOperation;
using Variant = decltype(SceneOperation::value);

template <class T>
struct IsOptional : std::false_type {};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type {
  using Value = T;
};

// An absent optional adds no member to the payload, so reading must accept the missing key;
// decodeMember makes the same split by type.
template <class T>
void encodeMember(Json& payload, std::string_view key, const T& value) {
  if constexpr (IsOptional<T>::value) {
    StreamBase::encodeIfPresent(payload, key, value);
  } else {
    payload[std::string(key)] = StreamBase::encodeJson(value);
  }
}

template <class T>
T decodeMember(const StreamBase::Decoder& payload, std::string_view key) {
  if constexpr (IsOptional<T>::value) {
    return payload.decodeIfPresent<typename IsOptional<T>::Value>(key);
  } else {
    return payload.decode<T>(key);
  }
}

template <class T>
std::size_t hashMember(const T& value) {
  if constexpr (IsOptional<T>::value) {
    return Platform::hashOptional(value);
  } else {
    return Platform::hashOf(value);
  }
}

template <class Case>
Json encodeCase(const Case& operation) {
  Json payload = Json::object();
  std::apply(
      [&payload](const auto&... values) {
        // The comma fold runs left to right, so the first value takes keys[0], the second keys[1]
        // and so on. A case's keys must therefore stand in the same order as its fields().
        std::size_t position = 0;
        (encodeMember(payload, Case::keys[position++], values), ...);
      },
      operation.fields());
  return StreamBase::oneCaseObject(Case::caseName, std::move(payload));
}

template <class Case>
using FieldTypes = decltype(std::declval<const Case&>().fields());

// The fields are read in declaration order: the elements of a braced list are evaluated in
// the order they are written, so the first failing field is the one reported.
template <class Case, std::size_t... position>
Case decodeFields(const StreamBase::Decoder& payload, std::index_sequence<position...>) {
  // fields() yields references, so decay strips each element to the plain type to read. The values
  // fill the case by position, which requires fields() to list the members in the order they are
  // declared.
  return Case{decodeMember<std::decay_t<std::tuple_element_t<position, FieldTypes<Case>>>>(
      payload, Case::keys[position])...};
}

template <class Case>
Operation decodeCase(const StreamBase::Decoder& payload) {
  constexpr std::size_t count = std::tuple_size_v<FieldTypes<Case>>;
  // With no fields, decodeFields reads nothing, so this call is the only look taken at the
  // payload.
  if constexpr (count == 0) readEmptyCase(payload);
  return {decodeFields<Case>(payload, std::make_index_sequence<count>{})};
}

template <std::size_t... position>
Operation decodeOperation(const StreamBase::Decoder& decoder, std::index_sequence<position...>) {
  using Reader = Operation (*)(const StreamBase::Decoder&);
  // The readers and the names passed to oneCase expand from the same pack, so an index into one
  // fits the other: the third case has its name at 2 and its reader at readers[2].
  static constexpr Reader readers[] = {&decodeCase<std::variant_alternative_t<position, Variant>>...};
  const auto [found, payload] =
      decoder.oneCase({std::variant_alternative_t<position, Variant>::caseName...});
  return readers[found](payload);
}

// Compares whole stack ids, so a gesture on the holding slide matches no scene.
bool isScene(const StackID& stack, const StreamBase::SceneID& scene) {
  return stack == StackID::scene(scene);
}

bool isHoldingSlide(const StackID& stack) {
  return std::holds_alternative<StackID::HoldingSlide>(stack.value);
}

}  // namespace

// True when the operation acts on the stack of the gesture. Cases differ in how they name their
// stack: by a scene id, by a full StackID, or by implying the holding slide.
bool SceneOperation::isHeldBack(const StackID& gestureStack) const {
  return std::visit(
      [&gestureStack](const auto& operation) -> bool {
        using Case = std::decay_t<decltype(operation)>;
        if constexpr (std::is_same_v<Case, AddPictureCase> || std::is_same_v<Case, AddGraphicCase> ||
                      std::is_same_v<Case, SetGraphicsCase> ||
                      std::is_same_v<Case, RemoveSceneCase>) {
          return isScene(gestureStack, operation.scene);
        } else if constexpr (std::is_same_v<Case, UseWhatLiveHasCase>) {
          // Only the scene in `into` is compared; nothing else the operation carries decides the
          // answer.
          return isScene(gestureStack, operation.into);
        } else if constexpr (std::is_same_v<Case, RemoveCase> || std::is_same_v<Case, DuplicateCase> ||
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
          // A canvas operation counts for a gesture on any stack.
          return true;
        } else {
          // A case not listed above lands here without a compile error, so a new operation that
          // acts on a stack must be added to a branch.
          return false;
        }
      },
      value);
}

Json SceneOperation::encode() const {
  return std::visit([](const auto& operation) { return encodeCase(operation); }, value);
}

SceneOperation SceneOperation::decode(const StreamBase::Decoder& decoder) {
  return decodeOperation(decoder, std::make_index_sequence<std::variant_size_v<Variant>>{});
}

}  // namespace SceneCore

std::size_t std::hash<SceneCore::SceneOperation>::operator()(
    const SceneCore::SceneOperation& operation) const noexcept {
  // Cases with the same field values, or with none, would hash alike without the position.
  const std::size_t position = operation.value.index();
  return std::visit(
      [position](const auto& payload) {
        return std::apply(
            [position](const auto&... values) {
              return Platform::hashFields(position, SceneCore::hashMember(values)...);
            },
            payload.fields());
      },
      operation.value);
}
