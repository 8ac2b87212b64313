/*
 * Keeps the acceptances of all users in one JSON object, keyed by user ID. Reading decodes the
 * whole file and picks one user; saving reads everyone, replaces one entry and writes the whole
 * object back, so other users' entries survive.
 */
#include "Pellora/TermsStore.h"

#include <map>

#include "Pellora/SmallFile.h"
#include "Platform/Files/UserFolders.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/DecodingError.h"
#include "StreamBase/Coding/EncodingError.h"

namespace Pellora {

namespace {

using Acceptances = std::map<std::string, TermsAcceptance>;

Acceptances everyone(const std::filesystem::path& file) {
  const auto bytes = SmallFile::read(file);
  if (!bytes) return {};
  return TermsStore::decode(*bytes);
}

}  // namespace

// All or nothing: text that is not JSON, a document that is not an object or a single entry that
// does not decode gives an empty map.
std::map<std::string, TermsAcceptance> TermsStore::decode(std::string_view bytes) {
  try {
    const StreamBase::Json document = StreamBase::parseJson(bytes);
    const StreamBase::Decoder decoder(document);
    decoder.require(document.is_object(), "The acceptances are one object.");
    Acceptances found;
    for (const auto& [userID, value] : document.items()) {
      found.emplace(userID, decoder[userID].decode<TermsAcceptance>());
    }
    return found;
  } catch (const StreamBase::DecodingError&) {
    return {};
  }
}

TermsStore TermsStore::standard() { return {Platform::dataHome() / "Tessary" / "terms.json"}; }

std::optional<TermsAcceptance> TermsStore::read(const std::string& userID) const {
  auto all = everyone(file);
  const auto found = all.find(userID);
  if (found == all.end()) return std::nullopt;
  return found->second;
}

void TermsStore::save(const TermsAcceptance& acceptance, const std::string& userID) const {
  Acceptances all = everyone(file);
  all.insert_or_assign(userID, acceptance);
  StreamBase::Json object = StreamBase::Json::object();
  try {
    // The object is built in full before the write, so an entry that cannot be encoded leaves the
    // file untouched.
    for (const auto& [user, entry] : all) object[user] = StreamBase::encodeJson(entry);
    SmallFile::write(file, StreamBase::jsonText(object));
  } catch (const StreamBase::EncodingError&) {
  }
}

}  // namespace Pellora
