/*
 * Hashes the data and compares the result with the wanted digest, lowered first because
 * `sha256Hex` writes small letters.
 */
#include "BrevaneLibrary/Digest.h"

#include <cctype>

#include "Platform/Crypto/Sha256.h"

namespace BrevaneLibrary {

bool matchesDigest(std::string_view data, std::string_view sha256) {
  std::string wanted(sha256);
  for (char& letter : wanted) {
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  }
  return Platform::sha256Hex(data) == wanted;
}

}  // namespace BrevaneLibrary
