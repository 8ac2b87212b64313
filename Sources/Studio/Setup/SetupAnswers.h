#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupStore.h"
#include "StreamBase/Coding/CaseTexts.h"
#include "StreamBase/SourceID.h"
#include "Studio/Base/SavedValue.h"

namespace Studio {

// The church's answers to the first-run questions: how its cameras are switched, whether the
// switcher already puts words on its picture, who sends the stream and which input carries the
// church's picture. They decide which starting scenes are built and how scenes are reshaped,
// whether the studio streams or only records, and several of the interface's texts.
struct SetupAnswers {
  enum class Switching {
    switcher,        // a switcher or capture card switches the cameras: one picture comes in
    severalCameras,  // every camera comes in here and the operator switches here
    oneCamera,       // one camera shows the whole service
  };
  enum class Sender {
    tessary,        // this computer streams to the destinations and records
    somethingElse,  // another device streams; this computer records and adds graphics only
  };

  Switching switching = Switching::oneCamera;
  bool showsWords = false;
  // Absent while the question is unanswered.
  std::optional<Sender> sender{};
  // The input the switcher comes in as, or the one camera; absent while none is chosen.
  std::optional<StreamBase::SourceID> picture{};

  bool operator==(const SetupAnswers&) const = default;

  // Another device streams, so this computer only records.
  bool recordsOnly() const;
  // The destinations this computer streams to of those chosen: none when it only records.
  std::unordered_set<std::string> streamed(const std::unordered_set<std::string>& chosen) const;

  // The store's "setup-answers" kind, version 1.
  static const SetupStore::SetupKind& kind();
  // The stored JSON object, keys sorted: "switching" and "showsWords" always, "sender" and
  // "picture" only when present.
  std::string payload() const;
  // The answers a payload holds; none when it is not a JSON object, "switching" is missing, a
  // text names no case, or one of the four members holds another JSON type. Other members are
  // ignored, and a missing "showsWords" reads as false.
  static std::optional<SetupAnswers> read(std::string_view payload);
  // The answers as saved in the church's store, and whether they may be written back.
  static SavedValue<SetupAnswers> load(SetupStore::SetupStore& store);
  static SetupStore::SetupResult<void> save(const SetupAnswers& answers,
                                            SetupStore::SetupStore& store);
};

}  // namespace Studio

template <>
inline constexpr auto StreamBase::caseTexts<Studio::SetupAnswers::Switching> =
    StreamBase::makeCaseTexts<Studio::SetupAnswers::Switching>(
        "SetupAnswers.Switching",
        {{Studio::SetupAnswers::Switching::switcher, "switcher"},
         {Studio::SetupAnswers::Switching::severalCameras, "severalCameras"},
         {Studio::SetupAnswers::Switching::oneCamera, "oneCamera"}});

template <>
inline constexpr auto StreamBase::caseTexts<Studio::SetupAnswers::Sender> =
    StreamBase::makeCaseTexts<Studio::SetupAnswers::Sender>(
        "SetupAnswers.Sender", {{Studio::SetupAnswers::Sender::tessary, "tessary"},
                                {Studio::SetupAnswers::Sender::somethingElse, "somethingElse"}});
