/*
 * Lists a folder, keeps the names whose extension passes a test, sorts them and puts the folder in
 * front last, so the order depends on the names alone. The three public lists differ only in their
 * test and their order. No file is opened: its name decides.
 */
#include "BrevaneLibrary/PictureListing.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "Platform/Text/NaturalOrder.h"

namespace BrevaneLibrary::PictureListing {

namespace {

namespace fs = std::filesystem;

// The cast matters where char is signed: std::tolower must not be given the negative value that a
// byte above 127 would then have.
std::string lowerCase(std::string text) {
  for (char& letter : text)
    letter = static_cast<char>(std::tolower(static_cast<unsigned char>(letter)));
  return text;
}

// The extension after the last ".", none for a name whose only "." begins it.
std::string extension(const std::string& name) {
  const std::size_t dot = name.rfind('.');
  // "a.b.png" gives "png", while a file named just ".png" gives none and so is in no list.
  if (dot == std::string::npos || dot == 0) return {};
  return name.substr(dot + 1);
}

template <class Keep>
std::vector<std::string> namesIn(const fs::path& folder, Platform::FileSystem& files, Keep keep) {
  Platform::Expected<std::vector<std::string>> names = files.listFolder(folder);
  if (!names) return {};
  std::vector<std::string> kept;
  for (std::string& name : *names) {
    if (keep(extension(name))) kept.push_back(std::move(name));
  }
  return kept;
}

std::vector<fs::path> inFolder(const fs::path& folder, const std::vector<std::string>& names) {
  std::vector<fs::path> paths;
  paths.reserve(names.size());
  for (const std::string& name : names) paths.push_back(folder / name);
  return paths;
}

// Digits count as characters here, not as numbers: "10.png" comes before "2.png".
std::vector<fs::path> byBytes(const fs::path& folder, std::vector<std::string> names) {
  std::stable_sort(names.begin(), names.end());
  return inFolder(folder, names);
}

}  // namespace

std::vector<fs::path> itemPictures(const fs::path& folder, Platform::FileSystem& files) {
  std::vector<std::string> names = namesIn(folder, files, [](const std::string& extension) {
    const std::string lower = lowerCase(extension);
    return lower == "png" || lower == "jpg" || lower == "jpeg";
  });
  const Platform::NaturalOrder order;
  std::stable_sort(names.begin(), names.end(),
                   [&](const std::string& a, const std::string& b) { return order.before(a, b); });
  return inFolder(folder, names);
}

std::vector<fs::path> designPages(const fs::path& folder, Platform::FileSystem& files) {
  return byBytes(folder, namesIn(folder, files, [](const std::string& extension) {
                   return lowerCase(extension) == "png";
                 }));
}

std::vector<fs::path> slides(const fs::path& folder, Platform::FileSystem& files) {
  // The extension is compared as it stands, so "001.PNG" is no slide, though designPages would
  // take it.
  return byBytes(folder, namesIn(folder, files,
                                 [](const std::string& extension) { return extension == "png"; }));
}

}  // namespace BrevaneLibrary::PictureListing
