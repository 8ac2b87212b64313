#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "QovVovividir/Kit/Pictures/MarkPicture.h"
#include "Studio/Inputs/SavedInput.h"

namespace QovVovividir {

class SourceMark;

// A system symbol, by name.
struct SymbolMark {
  std::string name;
  bool operator==(const SymbolMark&) const = default;
};

// A program's icon, looked up by its identifiers in order; its letters when none is installed.
struct AppMark {
  std::vector<std::string> bundleIDs;
  std::string letters;
  bool operator==(const AppMark&) const = default;
};

// The desktop's icon of a file type, by MIME type name ("application/pdf"). Types compare as
// types: an alias names the same type.
struct FileMark {
  std::string type;
  bool operator==(const FileMark& other) const;
};

// One of the application's own pictures: Resources/<name>.svg.
struct BrandMark {
  std::string name;
  bool operator==(const BrandMark&) const = default;
};

// Several marks drawn together, up to four in a 2 x 2 grid; compared member by member.
struct ClusterMark {
  std::vector<SourceMark> members;
  bool operator==(const ClusterMark& other) const;
};

// What a listed kind of source, found source or added source is marked with: a value, equal
// to another of the same case and payload.
class SourceMark {
 public:
  using Case = std::variant<SymbolMark, AppMark, FileMark, BrandMark, ClusterMark>;
  // Where the program with a bundle identifier is installed (its desktop entry), or nothing.
  using AppAt = std::function<std::optional<std::filesystem::path>(const std::string& bundleID)>;

  // A mark is any of its cases, so each converts to one.
  SourceMark(SymbolMark mark) : value_(std::move(mark)) {}
  SourceMark(AppMark mark) : value_(std::move(mark)) {}
  SourceMark(FileMark mark) : value_(std::move(mark)) {}
  SourceMark(BrandMark mark) : value_(std::move(mark)) {}
  SourceMark(ClusterMark mark) : value_(std::move(mark)) {}

  const Case& value() const { return value_; }
  bool operator==(const SourceMark&) const = default;

  static const SourceMark& powerPoint();
  static const SourceMark& keynote();
  static const SourceMark& pdf();
  static const SourceMark& googleSlides();
  static const SourceMark& vistrelApp();
  static const SourceMark& quilloryApp();
  static const SourceMark& easelryApp();
  static const SourceMark& slides();

  // The programs the marks name by bundle identifier (the presentation programs) are not made
  // for this system, so none of them is ever installed: their marks show their letters.
  static std::optional<std::filesystem::path> installedApp(const std::string& bundleID);

  // The mark's picture, or nothing: a symbol or a cluster has none; a program's icon from the
  // desktop entry of the first identifier `appAt` finds; a file type's icon; an own picture,
  // read from disk on its first successful load and kept for the process's life (a missing or
  // unreadable file is asked for again next time). Main thread only.
  std::optional<MarkPicture> picture(const AppAt& appAt = installedApp) const;

  // Resources/<name>.svg when that file is there; nothing for a name that could reach outside
  // the resources folder.
  static std::optional<std::filesystem::path> resource(std::string_view name);

 private:
  Case value_;
};

// The mark of a kind of saved input: the slides cluster for pages, the kind's symbol for the
// rest.
SourceMark mark(Studio::SavedInput::Kind kind);

}  // namespace QovVovividir
