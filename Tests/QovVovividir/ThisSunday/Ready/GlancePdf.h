#pragma once

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Support/CommandOutput.h"

// A printed PDF read back by poppler's tools, as a person's viewer would read it.
namespace GlancePdf {

inline std::string quoted(const std::filesystem::path& file) { return "'" + file.string() + "'"; }

// pdfinfo's report: "Pages:", "Page size:" and the rest.
inline std::string info(const std::filesystem::path& file) {
  return TestSupport::commandOutput(std::string(TESSARY_PDFINFO) + " " + quoted(file));
}

// The value of one of pdfinfo's lines, its label and spaces left out; empty without it.
inline std::string infoLine(const std::filesystem::path& file, const std::string& label) {
  std::istringstream lines(info(file));
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(label + ":", 0) == 0) {
      const std::size_t value = line.find_first_not_of(' ', label.size() + 1);
      return value == std::string::npos ? std::string() : line.substr(value);
    }
  }
  return {};
}

// The text in reading order, one printed line a line, without empty lines or the page break.
inline std::vector<std::string> lines(const std::filesystem::path& file) {
  std::istringstream text(
      TestSupport::commandOutput(std::string(TESSARY_PDFTOTEXT) + " " + quoted(file) + " -"));
  std::vector<std::string> found;
  for (std::string line; std::getline(text, line);) {
    if (!line.empty() && line != "\f") found.push_back(line);
  }
  return found;
}

// The words as pdftotext gives them back: no-break spaces, such as the narrow one before "AM",
// come back as plain spaces.
inline std::string asRead(std::string words) {
  for (const char* space : {"\u202f", "\u00a0"}) {
    for (std::size_t at = words.find(space); at != std::string::npos; at = words.find(space)) {
      words.replace(at, std::string(space).size(), " ");
    }
  }
  return words;
}

inline bool hasLine(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line == wanted) return true;
  }
  return false;
}

inline bool mentions(const std::vector<std::string>& lines, const std::string& wanted) {
  for (const std::string& line : lines) {
    if (line.find(wanted) != std::string::npos) return true;
  }
  return false;
}

struct Word {
  std::string text;
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// Every word with its box in points from the page's top-left corner.
inline std::vector<Word> words(const std::filesystem::path& file) {
  const std::string html =
      TestSupport::commandOutput(std::string(TESSARY_PDFTOTEXT) + " -bbox " + quoted(file) + " -");
  std::vector<Word> found;
  const std::string opening = "<word ";
  for (std::size_t at = html.find(opening); at != std::string::npos;
       at = html.find(opening, at + 1)) {
    Word word;
    int textStart = 0;
    if (std::sscanf(html.c_str() + at, R"(<word xMin="%lf" yMin="%lf" xMax="%lf" yMax="%lf">%n)",
                    &word.left, &word.top, &word.right, &word.bottom, &textStart) != 4 ||
        textStart == 0) {
      continue;
    }
    const std::size_t begin = at + static_cast<std::size_t>(textStart);
    word.text = html.substr(begin, html.find('<', begin) - begin);
    found.push_back(std::move(word));
  }
  return found;
}

// pdffonts' rows below its two heading lines, one a font.
inline std::vector<std::string> fonts(const std::filesystem::path& file) {
  std::istringstream table(
      TestSupport::commandOutput(std::string(TESSARY_PDFFONTS) + " " + quoted(file)));
  std::vector<std::string> rows;
  int index = 0;
  for (std::string row; std::getline(table, row); ++index) {
    if (index >= 2 && !row.empty()) rows.push_back(row);
  }
  return rows;
}

}  // namespace GlancePdf
