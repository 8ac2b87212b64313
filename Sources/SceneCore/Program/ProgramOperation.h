#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <variant>

#include "SceneCore/Scene/Editing/Reorder.h"
#include "SceneCore/Scene/Editing/SceneOperation.h"
#include "SceneCore/Scene/Model/SceneTransition.h"
#include "SceneCore/Scene/Model/SourceSound.h"
#include "StreamBase/LayerID.h"
#include "StreamBase/SceneID.h"
#include "StreamBase/SourceID.h"
#include "StreamBase/Values/Describe.h"

namespace SceneCore {

// One change to the program state, as the studio's actions and the service runner hand it to
// the program controller. A plain value: it names what it acts on by identity and is checked
// only when performed.
//
// JSON: an object with one member named after the case (`caseName`), holding an object with one
// member per field under its key in `description()`; the scene operation of `scene` is written by
// its own scheme under "operation". An absent optional field is left out and reads back from a
// missing or null member.
struct ProgramOperation {
  using SourceID = StreamBase::SourceID;
  using SceneID = StreamBase::SceneID;
  using LayerID = StreamBase::LayerID;

  // A scene edit of the show held in the program state.
  struct SceneCase {
    SceneOperation operation;
    static constexpr std::string_view caseName = "scene";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("operation", &SceneCase::operation));
    }
    bool operator==(const SceneCase&) const = default;
  };
  // Puts the scene in Next; without one, empties Next.
  struct PutInNextCase {
    std::optional<SceneID> scene;
    static constexpr std::string_view caseName = "putInNext";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("scene", &PutInNextCase::scene));
    }
    bool operator==(const PutInNextCase&) const = default;
  };
  // Takes Next live with the style, unless the scene has a transition of its own.
  struct TakeCase {
    SceneTransition style;
    static constexpr std::string_view caseName = "take";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("style", &TakeCase::style));
    }
    bool operator==(const TakeCase&) const = default;
  };
  // Takes Next live at once, also while a fade runs.
  struct CutCase {
    static constexpr std::string_view caseName = "cut";
    static constexpr auto description() { return StreamBase::describe(); }
    bool operator==(const CutCase&) const = default;
  };
  // Shows or hides a layer of the live scene in the saved scene; Live itself stays.
  struct EyeOnLiveCase {
    LayerID layer;
    bool seen;
    static constexpr std::string_view caseName = "eyeOnLive";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &EyeOnLiveCase::layer),
                                  field("seen", &EyeOnLiveCase::seen));
    }
    bool operator==(const EyeOnLiveCase&) const = default;
  };
  // The eye turned on.
  struct QueueCase {
    LayerID layer;
    static constexpr std::string_view caseName = "queue";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &QueueCase::layer));
    }
    bool operator==(const QueueCase&) const = default;
  };
  // Puts one layer of the live scene on air now.
  struct ShowNowCase {
    LayerID layer;
    SceneTransition style;
    static constexpr std::string_view caseName = "showNow";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &ShowNowCase::layer),
                                  field("style", &ShowNowCase::style));
    }
    bool operator==(const ShowNowCase&) const = default;
  };
  // Takes one layer off the live picture.
  struct ClearCase {
    LayerID layer;
    static constexpr std::string_view caseName = "clear";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &ClearCase::layer));
    }
    bool operator==(const ClearCase&) const = default;
  };
  // Takes every top-level graphic off the live picture.
  struct ClearGraphicsCase {
    static constexpr std::string_view caseName = "clearGraphics";
    static constexpr auto description() { return StreamBase::describe(); }
    bool operator==(const ClearGraphicsCase&) const = default;
  };
  // Moves a layer in the saved live scene and on Live.
  struct ReorderOnLiveCase {
    LayerID layer;
    Reorder move;
    static constexpr std::string_view caseName = "reorderOnLive";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &ReorderOnLiveCase::layer),
                                  field("move", &ReorderOnLiveCase::move));
    }
    bool operator==(const ReorderOnLiveCase&) const = default;
  };
  // Removes a layer from the saved live scene and takes it off Live.
  struct RemoveOnLiveCase {
    LayerID layer;
    static constexpr std::string_view caseName = "removeOnLive";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("layer", &RemoveOnLiveCase::layer));
    }
    bool operator==(const RemoveOnLiveCase&) const = default;
  };
  // Turns the hold on or off.
  struct HoldCase {
    SceneTransition style;
    static constexpr std::string_view caseName = "hold";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("style", &HoldCase::style));
    }
    bool operator==(const HoldCase&) const = default;
  };
  // Turns the music break on or off.
  struct MusicBreakCase {
    SceneTransition style;
    static constexpr std::string_view caseName = "musicBreak";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("style", &MusicBreakCase::style));
    }
    bool operator==(const MusicBreakCase&) const = default;
  };
  // Sets, or without a switch and a level clears, how one source sounds on air.
  struct LiveSoundCase {
    SourceSound sound;
    static constexpr std::string_view caseName = "liveSound";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("sound", &LiveSoundCase::sound));
    }
    bool operator==(const LiveSoundCase&) const = default;
  };
  // Moves the sermon page by that many pages, back when negative.
  struct TurnPageCase {
    std::int64_t by;
    static constexpr std::string_view caseName = "turnPage";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("by", &TurnPageCase::by));
    }
    bool operator==(const TurnPageCase&) const = default;
  };
  // A source's settings changed: its revision goes up by one.
  struct InputChangedCase {
    SourceID source;
    static constexpr std::string_view caseName = "inputChanged";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("source", &InputChangedCase::source));
    }
    bool operator==(const InputChangedCase&) const = default;
  };
  // A source was deleted: its pictures are hidden on Live and in everything taken later.
  struct InputRemovedCase {
    SourceID source;
    static constexpr std::string_view caseName = "inputRemoved";
    static constexpr auto description() {
      using StreamBase::field;
      return StreamBase::describe(field("source", &InputRemovedCase::source));
    }
    bool operator==(const InputRemovedCase&) const = default;
  };
  // The next service starts: the show's first scene goes to Next.
  struct NextServiceCase {
    static constexpr std::string_view caseName = "nextService";
    static constexpr auto description() { return StreamBase::describe(); }
    bool operator==(const NextServiceCase&) const = default;
  };

  // In this order; the position is part of the hash.
  std::variant<SceneCase, PutInNextCase, TakeCase, CutCase, EyeOnLiveCase, QueueCase, ShowNowCase,
               ClearCase, ClearGraphicsCase, ReorderOnLiveCase, RemoveOnLiveCase, HoldCase,
               MusicBreakCase, LiveSoundCase, TurnPageCase, InputChangedCase, InputRemovedCase,
               NextServiceCase>
      value;

  template <class Case>
  const Case* as() const {
    return std::get_if<Case>(&value);
  }

  // The form written to the service log: the texts typed for the congregation to read (lower
  // third names and titles, message headings and lines, the words of a words layer) replaced
  // by "<n characters>", n counting what a reader sees as characters. Everything else stays.
  ProgramOperation forLog() const;

  bool operator==(const ProgramOperation&) const = default;
  static constexpr auto description() {
    using StreamBase::field;
    return StreamBase::describe(field("value", &ProgramOperation::value));
  }

  StreamBase::Json encode() const;
  static ProgramOperation decode(const StreamBase::Decoder& decoder);
};

}  // namespace SceneCore
