#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace SetupStore::SetupNames {

// The names of the store's folders and files, and the readers of the names it lists. The
// readers take any text, since the names in a folder come from outside.

// An account or church name as a folder name: a to z, 0 to 9, "-" and "_" stay; a capital
// becomes "+" and its small letter; every other byte (of the UTF-8 form) becomes "%" and two
// upper-case hexadecimal digits; the empty name becomes "+". Different names give different
// folder names (also on a disk that ignores case), and none holds a "." or a "/".
std::string encode(std::string_view name);

// "<kind>.v<version>.json": a kind's file of one version.
std::string kindFileName(std::string_view kind, std::int64_t version);
// "<kind>.v<version>": the backups folder of a kind's version, and the prefix of its
// quarantined files (with "." after it).
std::string kindVersion(std::string_view kind, std::int64_t version);
// The prefix, the number with at least six digits (leading zeros), ".json".
std::string numberedName(std::string_view prefix, std::int64_t number);

// Plain decimal digits, at least one, as a number that fits; anything else (a sign, a blank, a
// digit outside ASCII, too large a number) gives nothing.
std::optional<std::int64_t> decimal(std::string_view digits);

// The number of a numbered file: the name must end in ".json"; of what is before it, split at
// every "." (empty pieces dropped), the last piece is the number. "000012.json" is 12,
// "scenes.v4.000003.json" is 3; "notes.json", "..json" and "-3.json" have none.
std::optional<std::int64_t> fileNumber(std::string_view name);

// The version of a kind's file: "<kind>.v<version>.json" with a version of decimal digits.
std::optional<std::int64_t> kindFileVersion(std::string_view name, std::string_view kind);

// A snapshot's id from the name of its file, "<id>.json"; nothing for another name.
std::optional<std::string> snapshotIdOfFile(std::string_view name);

// The sequence number at the start of a snapshot id: the text before its first "-" (all of it
// when there is none), when that is a decimal number.
std::optional<std::int64_t> snapshotSequence(std::string_view id);

// Whether an id has the form the store gives its snapshots: at least eight decimal digits, "-",
// eight upper-case hexadecimal digits. Only such an id names a snapshot file, so no other text
// can lead a restore outside the snapshots folder.
bool isSnapshotId(std::string_view id);

// A new snapshot's id: the sequence number with at least eight digits, "-", then the first
// eight characters of a UUID text.
std::string snapshotId(std::int64_t sequence, std::string_view uuidText);

}  // namespace SetupStore::SetupNames
