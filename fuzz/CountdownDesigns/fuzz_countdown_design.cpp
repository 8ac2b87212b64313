// One countdown design over any bytes, then one small picture of whatever it accepts: the
// design reads or is refused with a decoding error, and a design that reads draws a picture in
// bounded time (libFuzzer's -timeout catches one that does not).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "CountdownDesigns/CountdownDesign.h"
#include "CountdownDesigns/CountdownFonts.h"
#include "CountdownDesigns/DesignCountdown.h"
#include "StreamBase/Coding/Codec.h"

// Font configurations keep a little memory inside fontconfig after they are destroyed, and
// Cairo 1.16 loses the copied variation text of some faces it merges options for (a few bytes,
// seen about once in twenty thousand pictures); neither is ours to free.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\nleak:libcairo.so\n";
}

namespace {

const CountdownDesigns::CountdownFonts& fonts() {
  static const auto loaded = CountdownDesigns::CountdownFonts::load(TESSARY_COUNTDOWN_TEST_FONTS);
  if (!loaded) std::abort();
  return *loaded;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace CountdownDesigns;
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  CountdownDesign design;
  try {
    design = StreamBase::decodeJson<CountdownDesign>(text);
  } catch (const StreamBase::DecodingError&) {
    return 0;
  }
  // The length of the input picks the moment and the transparency, so that the number formats
  // and both kinds of picture are reached without bytes of their own.
  const double end = 100000;
  const double remaining = static_cast<double>(size % 4000);
  const DesignCountdown countdown(design, end, 600, fonts(), {}, "Welcome", size % 2 == 0, nullptr);
  (void)countdown.frame(end - remaining).image(96);
  return 0;
}
