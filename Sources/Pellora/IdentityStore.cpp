#include "Pellora/IdentityStore.h"

#include <system_error>

#include "Pellora/SmallFile.h"
#include "Platform/Files/UserFolders.h"
#include "StreamBase/Coding/Codec.h"
#include "StreamBase/Coding/DecodingError.h"

namespace Pellora {

namespace {

std::optional<Identity> identityIn(const std::filesystem::path& file) {
  const auto bytes = SmallFile::read(file);
  if (!bytes) return std::nullopt;
  return IdentityStore::decode(*bytes);
}

}  // namespace

std::optional<Identity> IdentityStore::decode(std::string_view bytes) {
  try {
    return StreamBase::decodeJson<Identity>(bytes);
  } catch (const StreamBase::DecodingError&) {
    return std::nullopt;
  }
}

IdentityStore IdentityStore::standard() {
  const auto data = Platform::dataHome();
  return {data / "Tessary" / "identity.json", data / "Qov Vovividir" / "identity.json"};
}

std::optional<Identity> IdentityStore::read() const {
  if (auto found = identityIn(file)) return found;
  if (inherited) return identityIn(*inherited);
  return std::nullopt;
}

void IdentityStore::save(const Identity& identity) const {
  SmallFile::write(file, StreamBase::encodeJsonText(identity));
}

void IdentityStore::remove() const {
  std::error_code ignored;
  std::filesystem::remove(file, ignored);
}

}  // namespace Pellora
