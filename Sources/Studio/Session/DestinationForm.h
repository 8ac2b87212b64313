#pragma once

#include <optional>
#include <string>

#include "Studio/Session/SavedDestination.h"

namespace Studio {

// What the destination sheet holds while the operator adds or changes a destination: the
// platform (or another server), the typed name, server address and stream key, and the rules
// that make a saved destination of them with a sentence for every problem. The stored key is
// never shown back: a form for a saved destination starts with an empty key, and an empty key
// keeps the stored one.
struct DestinationForm {
  SavedDestination::Kind kind;
  std::string name;
  std::string address;
  std::string key;

  // Where to find a platform's stream key.
  struct Help {
    std::string title;
    std::string link;
    bool operator==(const Help&) const = default;
  };

  // A new destination of the kind, under its default name and standard address.
  explicit DestinationForm(SavedDestination::Kind kind);
  // The saved destination to change, its address shown as the standard one when it has none.
  explicit DestinationForm(const SavedDestination& destination);

  // The id of the destination being changed; none for a new one.
  const std::optional<std::string>& editing() const { return editing_; }

  // Another kind: its standard address, and its default name unless the operator typed one.
  void choose(SavedDestination::Kind other);

  // The destination the form describes: the trimmed texts, no address for the kind's standard
  // one (so that a platform keeps its preset servers), a fresh id for a new destination.
  SavedDestination draft() const;
  std::optional<std::string> addressProblem() const;
  // Only a new destination needs a key.
  std::optional<std::string> keyProblem() const;
  bool canSave() const { return !addressProblem() && !keyProblem(); }
  // The trimmed key; none when nothing is left.
  std::optional<std::string> newKey() const;

  // The primary address of the kind's preset; "" for another server.
  static std::string standardAddress(SavedDestination::Kind kind);
  // The first platform preset's backup address, which its destinations also stream to.
  static const std::string& youTubeBackup();
  static std::optional<Help> help(SavedDestination::Kind kind);
  // The address an own server's field shows as its pattern, and the scheme problem names: on a
  // host reserved for examples, so it never reaches anyone's server.
  static constexpr const char* exampleAddress = "rtmps://live.example.com/app";

  bool operator==(const DestinationForm&) const = default;

 private:
  std::optional<std::string> editing_;
};

}  // namespace Studio
