#include "Platform/Draw/FontFace.h"

#include <fontconfig/fontconfig.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MULTIPLE_MASTERS_H
#include FT_TRUETYPE_TABLES_H
#include <pango/pangocairo.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>
#include <unistd.h>

#include <atomic>
#include <optional>
#include <string>
#include <vector>

namespace Platform {

namespace {

constexpr FT_ULong weightAxisTag = FT_MAKE_TAG('w', 'g', 'h', 't');

// The face's bytes as a plain font file. FreeType unpacks WOFF and WOFF2 wrappers itself, but the
// shaper reads the file on its own and knows only plain SFNT files; FreeType hands the unpacked
// file back as the table with tag 0.
struct Unpacked {
  std::vector<std::uint8_t> sfnt;
  std::string family;
  bool hasWeightAxis = false;
};

std::optional<Unpacked> unpack(std::span<const std::uint8_t> bytes) {
  FT_Library library = nullptr;
  if (FT_Init_FreeType(&library) != 0) return std::nullopt;
  std::optional<Unpacked> result;
  FT_Face face = nullptr;
  if (FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face) ==
      0) {
    FT_ULong length = 0;
    if (FT_IS_SFNT(face) && FT_Load_Sfnt_Table(face, 0, 0, nullptr, &length) == 0 && length > 0) {
      Unpacked unpacked;
      unpacked.sfnt.resize(length);
      if (FT_Load_Sfnt_Table(face, 0, 0, unpacked.sfnt.data(), &length) == 0) {
        unpacked.family = face->family_name != nullptr ? face->family_name : "";
        FT_MM_Var* axes = nullptr;
        if (FT_HAS_MULTIPLE_MASTERS(face) && FT_Get_MM_Var(face, &axes) == 0) {
          for (FT_UInt axis = 0; axis < axes->num_axis; ++axis) {
            if (axes->axis[axis].tag == weightAxisTag) unpacked.hasWeightAxis = true;
          }
          FT_Done_MM_Var(library, axes);
        }
        result = std::move(unpacked);
      }
    }
    FT_Done_Face(face);
  }
  FT_Done_FreeType(library);
  return result;
}

// A path that reaches the memory file and is spelt as no earlier face's path was. The font
// caches below the text layer key files by their path and outlive faces, while descriptor
// numbers are reused: a reused spelling could bring back another face's glyphs. Each bit of a
// running count becomes "./" or "/" in the path, which the kernel reads alike.
std::string uniquePath(int descriptor) {
  static std::atomic<std::uint32_t> loads{0};
  const std::uint32_t count = loads.fetch_add(1);
  std::string path = "/proc/self/fd/";
  for (int bit = 31; bit >= 0; --bit) path += ((count >> bit) & 1U) != 0 ? "./" : "/";
  return path + std::to_string(descriptor);
}

}  // namespace

FontFace::Ref FontFace::fromData(std::span<const std::uint8_t> bytes) {
  auto unpacked = unpack(bytes);
  if (!unpacked) return nullptr;

  std::shared_ptr<FontFace> face(new FontFace());
  face->family_ = unpacked->family;
  face->hasWeightAxis_ = unpacked->hasWeightAxis;

  // The unpacked file lives in memory only, reachable by a path for as long as the face lives.
  face->memoryFile_ = memfd_create("tessary-font", MFD_CLOEXEC);
  if (face->memoryFile_ < 0) return nullptr;
  std::size_t written = 0;
  while (written < unpacked->sfnt.size()) {
    const ssize_t step =
        write(face->memoryFile_, unpacked->sfnt.data() + written, unpacked->sfnt.size() - written);
    if (step <= 0) return nullptr;
    written += static_cast<std::size_t>(step);
  }
  const std::string path = uniquePath(face->memoryFile_);

  face->configuration_ = FcConfigCreate();
  if (face->configuration_ == nullptr ||
      !FcConfigAppFontAddFile(face->configuration_,
                              reinterpret_cast<const FcChar8*>(path.c_str()))) {
    return nullptr;
  }
  face->fontMap_ = pango_cairo_font_map_new_for_font_type(CAIRO_FONT_TYPE_FT);
  if (face->fontMap_ == nullptr) return nullptr;
  pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(face->fontMap_), face->configuration_);
  face->context_ = pango_font_map_create_context(face->fontMap_);

  // Lengths follow the outlines exactly: no hinting, no rounding to whole pixels, so a line
  // measures the same at every scale it is drawn at.
  cairo_font_options_t* options = cairo_font_options_create();
  cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(face->context_, options);
  cairo_font_options_destroy(options);
  pango_context_set_round_glyph_positions(face->context_, FALSE);
  return face;
}

FontFace::~FontFace() {
  if (context_ != nullptr) g_object_unref(context_);
  // A font map dropped while it still holds its configuration never lets go of it: the face's
  // patterns and character sets (some 4 kB a face) would stay behind for good. Taken from the
  // map first, the configuration goes with the last reference below. The map is closed before:
  // an open map given no configuration lists the fonts of the process's shared one, which it
  // would read anew when Qt has already let it go (as a program ends).
  if (fontMap_ != nullptr) {
    pango_fc_font_map_shutdown(PANGO_FC_FONT_MAP(fontMap_));
    pango_fc_font_map_set_config(PANGO_FC_FONT_MAP(fontMap_), nullptr);
    g_object_unref(fontMap_);
  }
  if (configuration_ != nullptr) FcConfigDestroy(configuration_);
  if (memoryFile_ >= 0) close(memoryFile_);
}

}  // namespace Platform
