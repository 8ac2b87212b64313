#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "SetupStore/SetupKind.h"
#include "SetupStore/SetupStore.h"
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
  std::optional<Sender> sender;
  // The input the switcher comes in as, or the one camera; absent while none is chosen.
  std::optional<StreamBase::SourceID> picture;

  bool operator==(const SetupAnswers&) const = default;

  // Another device streams, so this computer only records.
  bool recordsOnly() const;
  // The destinations this computer streams to of those chosen: none when it only records.
  std::unordered_set<std::string> streamed(const std::unordered_set<std::string>& chosen) const;

  // The store's "setup-answers" kind, version 1.
  static const SetupStore::SetupKind& kind();
  // The stored JSON object, keys sorted.
  std::string payload() const;
  // The answers a payload holds; none when it is not a readable answers object.
  static std::optional<SetupAnswers> read(std::string_view payload);
  // The answers as saved in the church's store, and whether they may be written back.
  static SavedValue<SetupAnswers> load(SetupStore::SetupStore& store);
  static SetupStore::SetupResult<void> save(const SetupAnswers& answers,
                                            SetupStore::SetupStore& store);
};

}  // namespace Studio
