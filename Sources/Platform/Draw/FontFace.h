#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>

struct _PangoFontMap;
struct _PangoContext;
struct _FcConfig;

namespace Platform {

// One typeface loaded from the bytes of a font file (TrueType, OpenType, WOFF or WOFF2). The
// face is registered with a font configuration of its own and is never installed for the
// system or for other faces, so it exists only for the text drawn with it. A variable face keeps
// its weight axis; a face of one weight keeps that weight whatever is asked for.
class FontFace {
 public:
  using Ref = std::shared_ptr<const FontFace>;

  // The face, or nothing when the bytes are not a font this layer can read.
  static Ref fromData(std::span<const std::uint8_t> bytes);

  ~FontFace();
  FontFace(const FontFace&) = delete;
  FontFace& operator=(const FontFace&) = delete;

  const std::string& family() const { return family_; }
  bool hasWeightAxis() const { return hasWeightAxis_; }

  // For the drawing layer: the text machinery of this face is not safe for use from several
  // threads at once, so every use holds this lock.
  std::mutex& lock() const { return lock_; }
  _PangoContext* context() const { return context_; }

 private:
  FontFace() = default;

  std::string family_;
  bool hasWeightAxis_ = false;
  int memoryFile_ = -1;
  _FcConfig* configuration_ = nullptr;
  _PangoFontMap* fontMap_ = nullptr;
  _PangoContext* context_ = nullptr;
  mutable std::mutex lock_;
};

// A face at a weight (given to the face's weight axis) and a size in user units.
struct Font {
  FontFace::Ref face;
  double weight = 400;
  double size = 12;
};

}  // namespace Platform
