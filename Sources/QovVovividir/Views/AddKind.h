#pragma once

namespace QovVovividir {

// The kinds of source the add-a-source wizard offers, in the order it offers them.
enum class AddKind {
  backgrounds,
  slides,
  designs,
  packs,
  camera,
  sound,
  appSound,
  image,
  video,
  powerPoint,
  keynote,
  googleSlides,
  pdf,
  webPage,
  ndi,
  screen,
  graphics,
};

}  // namespace QovVovividir
