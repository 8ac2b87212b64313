/*
 * Describes each edit as plain data: a variant with one struct per kind of edit, which can be
 * built, compared, coded as JSON and handed over to be applied. Each struct gives its JSON name in
 * caseName and its fields in description(), and coding goes by these two. Nothing is judged here,
 * so an unknown identity or a number out of range travels unchanged until the edit refuses it.
 * Before applying an operation during a pointer gesture, a caller can ask isHeldBack whether it
 * touches what the gesture is working on.
 */
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "SceneCore/Scene/Editing/Field.h"
#include "SceneCore/Scene/Editing/Layout.h"
#include "SceneCore/Scene/Editing/Reorder.h"
#include "SceneCore/Scene/Editing/Selecting.h"
#include "SceneCore/Scene/Editing/Spot.h"
#include "SceneCore/Scene/Model/GraphicContents.h"
#include "SceneCore/Scene/Model/GraphicKind.h"
#include "SceneCore/Scene/Model/LayerContent.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "SceneCore/Scene/Model/SourceSound.h"
#include "SceneCore/Scene/Model/StackID.h"
#include "SceneCore/Scene/Pointer/Modifiers.h"
#include "SceneCore/Scene/Pointer/ViewPoint.h"
#include "StreamBase/CanvasSize.h"
#include "StreamBase/Crop.h"
#include "StreamBase/Fit.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// One edit of the show's scenes or of the Holding slide. `SceneState::perform` applies it; the
// operation itself does nothing.
//
// JSON: an object with one member named after the case (`caseName`), holding an object with one
// member per field under its key in `description()`. Optional fields are left out when absent and
// read as absent when missing or null. Numbers are read as they stand: the edit judges them.
//
// In every case, `in` names the stack the edit works on and `layer` a layer of it by identity.
struct SceneOperation {
  using SourceID = StreamBase::SourceID;
  using SceneID = StreamBase::SceneID;
  using LayerID = StreamBase::LayerID;

  // Puts the source at the front of the scene: a hidden layer of that source comes forward,
  // else a new picture layer is made with identity `id` and fit `fit`.
  struct AddPictureCase {
    SourceID source;
    SceneID scene;
    // Goes unused when a hidden layer of the source comes forward, since that layer keeps its own
    // identity.
    LayerID id;
    StreamBase::Fit fit;
    bool see;
    // This text is the member name in JSON, so it must differ from that of every other case, and
    // changing it makes JSON written earlier unreadable.
    static constexpr std::string_view caseName = "addPicture";
    // The keys are written out apart from the member names: renaming a member leaves the JSON
    // alone, while changing a key does not. A field missing from this list would be lost in
    // coding, although the defaulted comparison would still see it.
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("source", &AddPictureCase::source), field("scene", &AddPictureCase::scene),
          field("id", &AddPictureCase::id), field("fit", &AddPictureCase::fit),
          field("see", &AddPictureCase::see));
    }
    bool operator==(const AddPictureCase&) const = default;
  };
  // Names a scene and not a stack, so this case cannot address the Holding slide, which has
  // addToHoldingSlide for its content.
  struct AddGraphicCase {
    GraphicKind kind;
    SceneID scene;
    LayerID id;
    static constexpr std::string_view caseName = "addGraphic";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("kind", &AddGraphicCase::kind),
                                  field("scene", &AddGraphicCase::scene),
                                  field("id", &AddGraphicCase::id));
    }
    bool operator==(const AddGraphicCase&) const = default;
  };
  struct RemoveCase {
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "remove";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &RemoveCase::layer), field("in", &RemoveCase::in));
    }
    bool operator==(const RemoveCase&) const = default;
  };
  struct DuplicateCase {
    LayerID layer;
    StackID in;
    // The identity for the copy comes from the caller, beside the identity of the layer to copy.
    LayerID id;
    static constexpr std::string_view caseName = "duplicate";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &DuplicateCase::layer),
                                  field("in", &DuplicateCase::in), field("id", &DuplicateCase::id));
    }
    bool operator==(const DuplicateCase&) const = default;
  };
  struct RenameCase {
    LayerID layer;
    StackID in;
    std::string to;
    static constexpr std::string_view caseName = "rename";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &RenameCase::layer), field("in", &RenameCase::in),
                                  field("to", &RenameCase::to));
    }
    bool operator==(const RenameCase&) const = default;
  };
  struct LockCase {
    LayerID layer;
    StackID in;
    // The wanted state and not a toggle, so sending the operation twice asks for the same result
    // as sending it once.
    bool locked;
    static constexpr std::string_view caseName = "lock";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &LockCase::layer), field("in", &LockCase::in),
                                  field("locked", &LockCase::locked));
    }
    bool operator==(const LockCase&) const = default;
  };
  struct SeeCase {
    LayerID layer;
    StackID in;
    // Like locked above, this is the state to reach and does not depend on the present one.
    bool seen;
    static constexpr std::string_view caseName = "see";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &SeeCase::layer), field("in", &SeeCase::in),
                                  field("seen", &SeeCase::seen));
    }
    bool operator==(const SeeCase&) const = default;
  };
  struct ReorderCase {
    LayerID layer;
    StackID in;
    // A Reorder is itself coded by case, so the JSON nests: a move up appears as "move": {"up":
    // {}} beside layer and in. With onto, the move carries a second layer identity, that of the
    // layer whose place is taken.
    Reorder move;
    static constexpr std::string_view caseName = "reorder";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &ReorderCase::layer),
                                  field("in", &ReorderCase::in), field("move", &ReorderCase::move));
    }
    bool operator==(const ReorderCase&) const = default;
  };
  // Gives scene `into`, when it holds no picture layers, copies of those of scene `from`.
  struct UseWhatLiveHasCase {
    // Of the two scenes this is the one that changes, and so the only one isHeldBack compares with
    // the gesture's stack.
    SceneID into;
    SceneID from;
    LayerID id;
    static constexpr std::string_view caseName = "useWhatLiveHas";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("into", &UseWhatLiveHasCase::into),
                                  field("from", &UseWhatLiveHasCase::from),
                                  field("id", &UseWhatLiveHasCase::id));
    }
    bool operator==(const UseWhatLiveHasCase&) const = default;
  };
  // Carries the complete graphics of the scene, not a single changed part. setGraphics refuses the
  // whole edit with invalidValue when they break their invariant, and with locked when a part
  // shown by a locked graphic layer would differ; parts without a locked layer may change.
  struct SetGraphicsCase {
    GraphicContents graphics;
    SceneID scene;
    static constexpr std::string_view caseName = "setGraphics";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("graphics", &SetGraphicsCase::graphics),
                                  field("scene", &SetGraphicsCase::scene));
    }
    bool operator==(const SetGraphicsCase&) const = default;
  };
  // addScene refuses idInUse when the scene's identity is already taken, and has Change check that
  // the layer's identity is unused before the list is touched. White space around the name is
  // trimmed.
  struct AddSceneCase {
    SceneID scene;
    std::string type;
    std::string name;
    // The new scene is made with this layer identity, so it must be a fresh one, like the scene's
    // own.
    LayerID holdingSlideLayer;
    // The place in the scene list; absent: the end.
    std::optional<std::int64_t> at;
    static constexpr std::string_view caseName = "addScene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &AddSceneCase::scene),
                                  field("type", &AddSceneCase::type),
                                  field("name", &AddSceneCase::name),
                                  field("holdingSlideLayer", &AddSceneCase::holdingSlideLayer),
                                  field("at", &AddSceneCase::at));
    }
    bool operator==(const AddSceneCase&) const = default;
  };
  // Removing a scene also drops the selection and undo history of its stack, and the removal
  // itself records no undo step. Unlike adding or moving a scene, it is held back by a gesture on
  // that scene, whose layers would vanish under the pointer; a gesture on another stack does not
  // hold it.
  struct RemoveSceneCase {
    SceneID scene;
    static constexpr std::string_view caseName = "removeScene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &RemoveSceneCase::scene));
    }
    bool operator==(const RemoveSceneCase&) const = default;
  };
  struct MoveSceneCase {
    SceneID scene;
    // Counts in the list without the moved scene, and is clamped to it. In the list A, B, C,
    // moving A to 1 leaves B, C and inserts at 1, giving B, A, C. A value of 9 becomes 2 and gives
    // B, C, A, while anything below 0 puts the scene first.
    std::int64_t to;
    static constexpr std::string_view caseName = "moveScene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &MoveSceneCase::scene),
                                  field("to", &MoveSceneCase::to));
    }
    bool operator==(const MoveSceneCase&) const = default;
  };
  struct RenameSceneCase {
    SceneID scene;
    std::string to;
    static constexpr std::string_view caseName = "renameScene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &RenameSceneCase::scene),
                                  field("to", &RenameSceneCase::to));
    }
    bool operator==(const RenameSceneCase&) const = default;
  };
  struct SetSceneTypeCase {
    SceneID scene;
    // Free text and not an enumeration, as in AddSceneCase, so decoding accepts a type it does not
    // know.
    std::string type;
    static constexpr std::string_view caseName = "setSceneType";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &SetSceneTypeCase::scene),
                                  field("type", &SetSceneTypeCase::type));
    }
    bool operator==(const SetSceneTypeCase&) const = default;
  };
  // setSound refuses a sound without a valid level with invalidValue. The setting belongs to the
  // scene and not to a layer, so a gesture does not hold it back.
  struct SetSoundCase {
    SourceSound sound;
    SceneID scene;
    static constexpr std::string_view caseName = "setSound";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("sound", &SetSoundCase::sound),
                                  field("scene", &SetSoundCase::scene));
    }
    bool operator==(const SetSoundCase&) const = default;
  };
  // Absent: the scene has no transition of its own.
  struct SetTransitionCase {
    // An absent transition skips the validity check and clears the scene's own; a present one must
    // be valid or the edit is refused.
    std::optional<SceneTransition> transition;
    SceneID scene;
    static constexpr std::string_view caseName = "setTransition";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("transition", &SetTransitionCase::transition),
                                  field("scene", &SetTransitionCase::scene));
    }
    bool operator==(const SetTransitionCase&) const = default;
  };
  struct SetSilentOnPurposeCase {
    bool silent;
    SceneID scene;
    static constexpr std::string_view caseName = "setSilentOnPurpose";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("silent", &SetSilentOnPurposeCase::silent),
                                  field("scene", &SetSilentOnPurposeCase::scene));
    }
    bool operator==(const SetSilentOnPurposeCase&) const = default;
  };
  // A value typed for one of the layer's box values, in canvas pixels.
  struct TypeCase {
    Field field;
    // A signed whole number, so negative values can be carried as well; whether one is usable is
    // for the edit to say.
    std::int64_t value;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "type";
    // The member called field would hide the function of that name, so the using declaration
    // inside the body is needed for the calls to compile. The qualified &TypeCase::field still
    // means the member.
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("field", &TypeCase::field),
                                  field("value", &TypeCase::value),
                                  field("layer", &TypeCase::layer), field("in", &TypeCase::in));
    }
    bool operator==(const TypeCase&) const = default;
  };
  // Insets in percent of the source's width (left, right) or height (top, bottom).
  struct CropCase {
    double left;
    double top;
    double right;
    double bottom;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "crop";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("left", &CropCase::left), field("top", &CropCase::top),
                                  field("right", &CropCase::right),
                                  field("bottom", &CropCase::bottom),
                                  field("layer", &CropCase::layer), field("in", &CropCase::in));
    }
    // Compares the doubles exactly, so 33.3 and 33.33 are different operations, and one holding a
    // NaN is not even equal to itself.
    bool operator==(const CropCase&) const = default;
  };
  // Shows only that part of the layer's source; absent: the whole source.
  struct ShowPartCase {
    // When absent, the crop key is left out of the JSON, so an object with only layer and in asks
    // for the whole source.
    std::optional<StreamBase::Crop> crop;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "showPart";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("crop", &ShowPartCase::crop),
                                  field("layer", &ShowPartCase::layer),
                                  field("in", &ShowPartCase::in));
    }
    bool operator==(const ShowPartCase&) const = default;
  };
  // Changes how an existing picture fits its box; a layer made by addPicture gets its first fit
  // from that operation.
  struct FitCase {
    StreamBase::Fit fit;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "fit";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("fit", &FitCase::fit), field("layer", &FitCase::layer),
                                  field("in", &FitCase::in));
    }
    bool operator==(const FitCase&) const = default;
  };
  struct SeeThroughBlackCase {
    // States the wanted setting, so repeating the operation does not switch it back.
    bool on;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "seeThroughBlack";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("on", &SeeThroughBlackCase::on),
                                  field("layer", &SeeThroughBlackCase::layer),
                                  field("in", &SeeThroughBlackCase::in));
    }
    bool operator==(const SeeThroughBlackCase&) const = default;
  };
  struct PlaceCase {
    // Names a place and no coordinates: the rectangle is worked out from the layer's box and the
    // canvas size when the edit is applied, and lies inside the canvas.
    Spot spot;
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "place";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("spot", &PlaceCase::spot),
                                  field("layer", &PlaceCase::layer), field("in", &PlaceCase::in));
    }
    bool operator==(const PlaceCase&) const = default;
  };
  // Puts the layer back to its default place.
  struct ResetCase {
    LayerID layer;
    StackID in;
    static constexpr std::string_view caseName = "reset";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &ResetCase::layer), field("in", &ResetCase::in));
    }
    bool operator==(const ResetCase&) const = default;
  };
  // Has no layer field because it arranges the stack as a whole. The arrangement is one undo step,
  // however many layers it moves.
  struct LayoutCase {
    Layout layout;
    StackID in;
    static constexpr std::string_view caseName = "layout";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layout", &LayoutCase::layout),
                                  field("in", &LayoutCase::in));
    }
    bool operator==(const LayoutCase&) const = default;
  };
  // Enters crop mode for the layer, whose source is width by height pixels; absent layer:
  // leaves crop mode.
  struct CropModeCase {
    // The only optional field here: in, width and height are carried when leaving crop mode too.
    std::optional<LayerID> layer;
    StackID in;
    std::int64_t width;
    std::int64_t height;
    static constexpr std::string_view caseName = "cropMode";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(
          field("layer", &CropModeCase::layer), field("in", &CropModeCase::in),
          field("width", &CropModeCase::width), field("height", &CropModeCase::height));
    }
    bool operator==(const CropModeCase&) const = default;
  };
  // Has no field for the stack, since the case itself means the Holding slide. For this reason
  // isHeldBack asks whether the gesture is on the Holding slide instead of comparing a field.
  struct AddToHoldingSlideCase {
    LayerContent content;
    LayerID id;
    static constexpr std::string_view caseName = "addToHoldingSlide";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("content", &AddToHoldingSlideCase::content),
                                  field("id", &AddToHoldingSlideCase::id));
    }
    bool operator==(const AddToHoldingSlideCase&) const = default;
  };
  struct SetHoldingContentCase {
    LayerContent content;
    // Identifies an existing layer whose content is replaced, whereas id in AddToHoldingSlideCase
    // is for a new one.
    LayerID layer;
    static constexpr std::string_view caseName = "setHoldingContent";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("content", &SetHoldingContentCase::content),
                                  field("layer", &SetHoldingContentCase::layer));
    }
    bool operator==(const SetHoldingContentCase&) const = default;
  };
  // Without fields, it is coded as {"resetHoldingSlide": {}}; the empty object still has to be
  // there to name the case.
  struct ResetHoldingSlideCase {
    static constexpr std::string_view caseName = "resetHoldingSlide";
    static constexpr auto description() { return StreamBase::describe(); }
    bool operator==(const ResetHoldingSlideCase&) const = default;
  };
  // Not held back by a gesture, even one on the same stack, because it changes the selection and
  // not the layers.
  struct SelectCase {
    Selecting selecting;
    StackID in;
    static constexpr std::string_view caseName = "select";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("selecting", &SelectCase::selecting),
                                  field("in", &SelectCase::in));
    }
    bool operator==(const SelectCase&) const = default;
  };
  // The pointer went down at a point of the view that shows the stack's canvas; the view's
  // size travels beside the operation.
  struct PressCase {
    // Given in the view's own coordinates, so it means nothing without the view size that comes
    // with it; the same point in a larger view falls on another part of the canvas.
    ViewPoint point;
    Modifiers modifiers;
    StackID in;
    static constexpr std::string_view caseName = "press";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("point", &PressCase::point),
                                  field("modifiers", &PressCase::modifiers),
                                  field("in", &PressCase::in));
    }
    bool operator==(const PressCase&) const = default;
  };
  // Names no stack, unlike a press, so it makes sense only after a press that did. isHeldBack
  // answers false for press, drag and release; otherwise a gesture would block its own steps.
  struct DragCase {
    ViewPoint to;
    // Sent with each drag and not taken over from the press, so a key pressed or let go midway can
    // be told to the edit.
    Modifiers modifiers;
    static constexpr std::string_view caseName = "drag";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("to", &DragCase::to),
                                  field("modifiers", &DragCase::modifiers));
    }
    bool operator==(const DragCase&) const = default;
  };
  struct ReleaseCase {
    static constexpr std::string_view caseName = "release";
    static constexpr auto description() { return StreamBase::describe(); }
    bool operator==(const ReleaseCase&) const = default;
  };
  // `busy` is the caller's word that the size may not change now.
  struct CanvasCase {
    StreamBase::CanvasSize size;
    bool busy;
    static constexpr std::string_view caseName = "canvas";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("size", &CanvasCase::size),
                                  field("busy", &CanvasCase::busy));
    }
    bool operator==(const CanvasCase&) const = default;
  };
  // History is kept per stack, so this names the stack to step back in, under the key stack where
  // the layer edits use in. Edits of the scene list, graphics, sound and transition record no step
  // and cannot be undone this way.
  struct UndoCase {
    StackID stack;
    static constexpr std::string_view caseName = "undo";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("stack", &UndoCase::stack));
    }
    bool operator==(const UndoCase&) const = default;
  };
  // Held back together with undo during a gesture on its stack, since either would replace the
  // layers being dragged.
  struct RedoCase {
    StackID stack;
    static constexpr std::string_view caseName = "redo";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("stack", &RedoCase::stack));
    }
    bool operator==(const RedoCase&) const = default;
  };

  // A new case has to be added here and to a group in isHeldBack. Each type may appear only once,
  // or as could not pick it by type.
  std::variant<AddPictureCase, AddGraphicCase, RemoveCase, DuplicateCase, RenameCase, LockCase,
               SeeCase, ReorderCase, UseWhatLiveHasCase, SetGraphicsCase, AddSceneCase,
               RemoveSceneCase, MoveSceneCase, RenameSceneCase, SetSceneTypeCase, SetSoundCase,
               SetTransitionCase, SetSilentOnPurposeCase, TypeCase, CropCase, ShowPartCase, FitCase,
               SeeThroughBlackCase, PlaceCase, ResetCase, LayoutCase, CropModeCase,
               AddToHoldingSlideCase, SetHoldingContentCase, ResetHoldingSlideCase, SelectCase,
               PressCase, DragCase, ReleaseCase, CanvasCase, UndoCase, RedoCase>
      value;

  // Gives null when another case is held, so the result must be checked before use. The pointer
  // leads into this operation and is valid only as long as the operation lives and keeps that
  // case.
  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  // Whether a pointer gesture on that stack holds the operation back: true for the edits of
  // that stack's layers, its undo and redo, and a change of the canvas size.
  bool isHeldBack(const StackID& gestureStack) const;

  // Operations are equal only when they hold the same case and equal fields: an undo and a redo of
  // one stack differ, although their fields match.
  bool operator==(const SceneOperation&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &SceneOperation::value));
  }

  StreamBase::Json encode() const;
  // Restores the case and its fields but does not check them against any scene, so a decoded
  // operation can still be refused when applied.
  static SceneOperation decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
