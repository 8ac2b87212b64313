#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "Platform/Files/FileSystem.h"
#include "Platform/Files/PosixFileSystem.h"
#include "Platform/Time/Date.h"
#include "SetupStore/SetupStore.h"
#include "Support/TemporaryFolder.h"

namespace SetupStore {

// Readable failures in the tests' messages.
void PrintTo(const SetupStoreError& error, std::ostream* out);
void PrintTo(const SetupLoad& load, std::ostream* out);

}  // namespace SetupStore

namespace SetupStoreTesting {

// The kinds the studio registers.
std::vector<SetupStore::SetupKind> studioKinds();

// 2025-03-02T09:15:00Z, a Sunday.
inline const Platform::Date sundayMorning = Platform::Date::fromUnixSeconds(1'740'906'900);

// A store of the account "Anna" and the church "St Anne's" under a fresh folder, with the
// studio's kinds, a clock the test sets and a record of what was set aside.
class StoreFixture : public testing::Test {
 protected:
  // A new store object over the same folder, as the next launch of the program would open.
  std::unique_ptr<SetupStore::SetupStore> open(
      Platform::FileSystem& files = Platform::PosixFileSystem::shared(),
      std::vector<SetupStore::SetupKind> kinds = studioKinds());

  // An envelope file as the store writes one, of any version, saved at `saved`.
  static std::string envelopeText(const std::string& payload, std::int64_t version,
                                  Platform::Date saved = sundayMorning);
  // Writes a file of the store's folder, making its folders.
  void put(const std::filesystem::path& relative, const std::string& bytes) const;
  std::optional<std::string> read(const std::filesystem::path& relative) const;
  // The names in a folder of the store, sorted; empty when it does not exist.
  std::vector<std::string> names(const std::filesystem::path& relative = {}) const;

  // What a store loads of a kind: the payload, or nothing.
  static std::optional<std::string> payloadOf(
      const SetupStore::SetupResult<SetupStore::SetupLoad>& load);

  TestSupport::TemporaryFolder root;
  Platform::Date now = sundayMorning;
  bool volunteerLocked = false;
  std::string timeZone = "Europe/London";
  std::vector<std::pair<std::string, std::int64_t>> setAside;
  std::unique_ptr<SetupStore::SetupStore> store = open();
  std::filesystem::path folder = store->folder();
};

inline SetupStore::SetupFailure refusal(SetupStore::SetupStoreError error) { return error; }

}  // namespace SetupStoreTesting
