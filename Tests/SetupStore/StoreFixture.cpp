/*
 * Gives the setup store's tests their stores, envelope files and readable failure messages. Each
 * store that open() builds calls back into the fixture, so a test steers it by changing the
 * fixture's clock or lock and then looks at what was set aside. put() and read() reach the store's
 * folder without going through the store, so a test can plant bytes before a load or check what a
 * save left behind.
 */
#include "StoreFixture.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "Platform/Files/ReadFile.h"
#include "SetupStore/Envelope.h"

namespace SetupStore {

void PrintTo(const SetupStoreError& error, std::ostream* out) {
  *out << "SetupStoreError{case " << static_cast<int>(error.error) << ", \"" << error.name
       << "\", version " << error.version << ", kinds [";
  for (const std::string& kind : error.kinds) *out << kind << " ";
  *out << "]}";
}

void PrintTo(const SetupLoad& load, std::ostream* out) {
  *out << "SetupLoad{case " << static_cast<int>(load.outcome);
  if (load.found) {
    *out << ", \"" << load.found->payload << "\" v" << load.found->version << " from "
         << static_cast<int>(load.found->source.source) << "/" << load.found->source.generation;
  }
  *out << ", newer " << load.newerVersion << "}";
}

}  // namespace SetupStore

namespace SetupStoreTesting {

namespace fs = std::filesystem;
using SetupStore::SetupKind;

std::vector<SetupKind> studioKinds() {
  return {SetupKind("scenes", 4),        SetupKind("holding-slide", 4),
          SetupKind("sound", 1),         SetupKind("inputs", 5, {4, 3, 2, 1}),
          SetupKind("setup-answers", 1), SetupKind("sunday", 1),
          SetupKind("usual-service", 1)};
}

std::unique_ptr<SetupStore::SetupStore> StoreFixture::open(Platform::FileSystem& files,
                                                           std::vector<SetupKind> kinds) {
  // The fixture's store member is initialized by this call, so the members used here must stay
  // declared before it. The lambdas hold this: a later change to now or volunteerLocked reaches
  // stores already open, and no store may call them once the fixture is gone.
  return std::make_unique<SetupStore::SetupStore>(
      root.path(), "Anna", "St Anne's", kinds, [this] { return volunteerLocked; },
      [this](const std::string& kind, std::int64_t version) {
        setAside.emplace_back(kind, version);
      },
      timeZone, [this] { return now; }, files);
}

std::string StoreFixture::envelopeText(const std::string& payload, std::int64_t version,
                                       Platform::Date saved) {
  // The checksum comes from the payload itself, so a test that wants a damaged envelope must alter
  // the returned text.
  const SetupStore::Envelope envelope{version, saved, SetupStore::Envelope::checksumOf(payload),
                                      payload};
  return SetupStore::Envelope::fileText(envelope).value();
}

void StoreFixture::put(const fs::path& relative, const std::string& bytes) const {
  fs::create_directories((folder / relative).parent_path());
  // The temporary stream closes at the end of the statement, so the bytes are written out before a
  // store looks for them.
  std::ofstream(folder / relative, std::ios::binary) << bytes;
}

std::optional<std::string> StoreFixture::read(const fs::path& relative) const {
  auto bytes = Platform::readWholeFile(folder / relative);
  if (!bytes) return std::nullopt;
  return *bytes;
}

std::vector<std::string> StoreFixture::names(const fs::path& relative) const {
  std::vector<std::string> found;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder / relative, error)) {
    found.push_back(entry.path().filename().string());
  }
  // Directory order is unspecified; sorting lets tests compare against a fixed list.
  std::sort(found.begin(), found.end());
  return found;
}

std::optional<std::string> StoreFixture::payloadOf(
    const SetupStore::SetupResult<SetupStore::SetupLoad>& load) {
  // A failed load and one that found nothing look alike here.
  if (!load || !load->found) return std::nullopt;
  return load->found->payload;
}

}  // namespace SetupStoreTesting
