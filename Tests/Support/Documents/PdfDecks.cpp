#include "Support/Documents/PdfDecks.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <sstream>

extern char** environ;

namespace TestSupport {

namespace {

constexpr double pageWidth = 612;
constexpr double pageHeight = 792;
// The squares: 30 points high, one every 60 points from 120 points below the top, 30 in.
constexpr double squareSide = 30;
constexpr double squareStep = 60;
constexpr double firstSquare = 120;
constexpr double squareInset = 30;

// A one-page PDF of `width` × `height` points with those further page keys and that content.
std::string onePagePdf(double width, double height, const std::string& pageKeys,
                       const std::string& stream) {
  std::ostringstream page;
  page << "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " << width << " " << height << "]"
       << pageKeys << " /Contents 4 0 R >>";
  const std::vector<std::string> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
      page.str(),
      "<< /Length " + std::to_string(stream.size()) + " >>\nstream\n" + stream + "endstream",
  };
  std::string pdf = "%PDF-1.4\n";
  std::vector<std::size_t> offsets;
  for (std::size_t index = 0; index < objects.size(); ++index) {
    offsets.push_back(pdf.size());
    pdf += std::to_string(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
  }
  const std::size_t table = pdf.size();
  pdf += "xref\n0 " + std::to_string(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (const std::size_t offset : offsets) {
    char line[32];
    std::snprintf(line, sizeof line, "%010zu 00000 n \n", offset);
    pdf += line;
  }
  pdf += "trailer\n<< /Size " + std::to_string(objects.size() + 1) +
         " /Root 1 0 R >>\nstartxref\n" + std::to_string(table) + "\n%%EOF\n";
  return pdf;
}

}  // namespace

void writeBandedDeck(const std::filesystem::path& file,
                     const std::vector<std::pair<double, double>>& pageSizes) {
  cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), 100, 100);
  cairo_t* cr = cairo_create(surface);
  for (const auto& [width, height] : pageSizes) {
    cairo_pdf_surface_set_size(surface, width, height);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 1, 0, 0);
    cairo_rectangle(cr, 0, 0, width, 5);
    cairo_rectangle(cr, 0, height - 5, width, 5);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0, 1, 0);
    cairo_rectangle(cr, 0, 5, width, 5);
    cairo_rectangle(cr, 0, height - 10, width, 5);
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
}

std::string handWrittenPdf(double width, double height, int rotate, const std::string& cropBox) {
  std::ostringstream content;
  content << "1 1 1 rg 0 0 " << width << " " << height << " re f 0 0 0 rg 0 " << height - 100 << " "
          << width << " 100 re f\n";
  std::ostringstream extra;
  if (!cropBox.empty()) extra << " /CropBox [" << cropBox << "]";
  extra << " /Rotate " << rotate;
  return onePagePdf(width, height, extra.str(), content.str());
}

std::string deeplyNestedPdf() {
  std::string content;
  content.reserve(4'000'100);
  for (int level = 0; level < 1'000'000; ++level) content += "q ";
  content += "0 0 0 rg 0 0 100 100 re f ";
  for (int level = 0; level < 1'000'000; ++level) content += "Q ";
  return onePagePdf(1920, 1080, "", content);
}

void writeNumberedDeck(const std::filesystem::path& file, int pages) {
  cairo_surface_t* surface = cairo_pdf_surface_create(file.c_str(), pageWidth, pageHeight);
  cairo_t* cr = cairo_create(surface);
  for (int page = 1; page <= pages; ++page) {
    cairo_set_source_rgb(cr, 0.9, 0.9, 0.9);
    cairo_paint(cr);
    cairo_set_source_rgb(cr, 0, 0, 0);
    cairo_rectangle(cr, 0, 0, pageWidth, 60);
    cairo_fill(cr);
    for (int square = 0; square < page; ++square) {
      cairo_rectangle(cr, squareInset, firstSquare + square * squareStep, squareSide, squareSide);
    }
    cairo_fill(cr);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  cairo_surface_destroy(surface);
}

int pageNumberShown(const unsigned char* pixels, int width, int height, std::size_t bytesPerRow) {
  // The column through the middle of the squares, scaled from the page to the picture.
  const int column = static_cast<int>((squareInset + squareSide / 2) / pageWidth * width);
  const auto dark = [&](int row) {
    std::uint32_t word = 0;
    std::memcpy(
        &word,
        pixels + static_cast<std::size_t>(row) * bytesPerRow + static_cast<std::size_t>(column) * 4,
        4);
    return (word & 0xff) < 64;  // blue of a black square
  };
  int squares = 0;
  bool inSquare = false;
  const int top = static_cast<int>(firstSquare / pageHeight * height) - 2;
  for (int row = std::max(top, 0); row < height; ++row) {
    const bool isDark = dark(row);
    if (isDark && !inSquare) ++squares;
    inSquare = isDark;
  }
  return squares;
}

int runTool(const std::vector<std::string>& arguments) {
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  pid_t pid = 0;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace TestSupport
