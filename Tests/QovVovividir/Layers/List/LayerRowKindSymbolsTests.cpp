/*
 * Checks that each layer kind maps to its symbol name, and that the name leads through
 * Symbols::file to a picture that exists on disk.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QovVovividir/Kit/Look/Symbols.h"
#include "QovVovividir/Layers/List/LayerRowKindSymbols.h"

namespace {

using QovVovividir::LayerRowKindSymbols::symbol;
using Studio::LayerRowKind;

TEST(LayerRowKindSymbols, EveryKindHasItsSymbolAndItsPicture) {
  struct Case {
    LayerRowKind kind;
    std::string symbol;
  };
  // The last case casts 99, which matches none of the kinds above it, to pin the fallback: an
  // unknown kind gets "square".
  const std::vector<Case> cases = {
      {LayerRowKind::camera, "video"},
      {LayerRowKind::picture, "photo"},
      {LayerRowKind::lowerThird, "rectangle.bottomthird.inset.filled"},
      {LayerRowKind::countdown, "timer"},
      {LayerRowKind::message, "bubble.left"},
      {LayerRowKind::seriesBar, "rectangle.topthird.inset.filled"},
      {LayerRowKind::sermonSlides, "rectangle.on.rectangle"},
      {LayerRowKind::holdingSlide, "pause.fill"},
      {LayerRowKind::group, "square.stack.3d.up"},
      {static_cast<LayerRowKind>(99), "square"},
  };
  for (const Case& each : cases) {
    EXPECT_EQ(symbol(each.kind), each.symbol);
    const auto file = QovVovividir::Symbols::file(each.symbol);
    // Stops here when the symbol has no file, since the next line dereferences it.
    ASSERT_TRUE(file.has_value()) << each.symbol;
    EXPECT_TRUE(std::filesystem::exists(*file)) << each.symbol << " has no picture";
  }
}

}  // namespace
