#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

namespace OutputKit {

// The one way the streaming side reads a destination's stream key, the secret a streaming
// platform hands its user, which never goes into the setup files. A small value of two
// functions, both safe from any thread: one reads the key stored under a destination's id, one
// stores it (a key) or deletes it (none) and says whether that worked.
//
// The keyring variant keeps keys in the desktop's keyring under one service name, one item per
// destination id; with no keyring, or a locked one, keys are simply not kept (nothing is ever
// written to a plain file). A variant over a fixed table serves a key typed but not saved yet,
// and a read-only one over any reading function is a view that can read keys but never change
// them. No key is ever logged.
struct StreamKeys {
  using Reading = std::function<std::optional<std::string>(const std::string& id)>;
  using Saving = std::function<bool(const std::string& id, const std::optional<std::string>& key)>;

  // The service name of stream keys in the keyring.
  static constexpr const char* keychainService = "com.brevane.tessary.stream-key";

  Reading reading;
  Saving saving;

  // Keys in the keyring under the service name.
  static StreamKeys keychain(const std::string& service = keychainService);
  // The keys of the table, copied now; saving and deleting always fail and change nothing.
  static StreamKeys memory(std::map<std::string, std::string> keys);
  // The function's keys; saving and deleting always fail.
  static StreamKeys readOnly(Reading reading);

  // The key stored for the id; an empty one is no key.
  std::optional<std::string> read(const std::string& id) const;
  // Stores the key for the id without the white space and line breaks at its two ends, even
  // when nothing is left (which then reads as no key).
  bool save(const std::string& key, const std::string& id) const;
  // Deletes the id's key; true also when none was stored.
  bool remove(const std::string& id) const;
};

}  // namespace OutputKit
