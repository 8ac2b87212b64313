/*
 * Holds FrameText::read to the text that FrameText::write makes, and to looser forms of it. The
 * first test sends frames through both and then reads hand-typed variants; the second expects
 * std::nullopt for malformed, out-of-range or overlong text.
 */
#include "QovVovividir/Plumbing/FrameText.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

namespace FrameText = QovVovividir::FrameText;

TEST(FrameText, ReadsWhatItWritesAndTheFormsAPersonMightType) {
  // An empty frame must survive the round trip, since refusing it is left to WindowSize::restored;
  // an x of FrameText::largest shows that the limit itself is still accepted.
  for (const QRect& frame : {QRect(96, 54, 1728, 972), QRect(-1920, -200, 800, 600),
                             QRect(0, 0, 0, 0), QRect(FrameText::largest, 0, 1, 1)}) {
    SCOPED_TRACE(FrameText::write(frame));
    EXPECT_EQ(FrameText::read(FrameText::write(frame)), frame);
  }
  EXPECT_EQ(FrameText::write(QRect(-5, 7, 300, 200)), "{{-5, 7}, {300, 200}}");

  struct Case {
    const char* text;
    QRect frame;
  };
  const Case cases[] = {
      {"{{1,2},{3,4}}", QRect(1, 2, 3, 4)},
      {"  { { 1 , 2 } , { 3 , 4 } }  ", QRect(1, 2, 3, 4)},
      {"{{+1, -2}, {3, 4}}", QRect(1, -2, 3, 4)},
      // Fractions, as another program may write them, round to whole pixels.
      {"{{10.4, 20.5}, {300.75, 200.0}}", QRect(10, 21, 301, 200)},
  };
  for (const Case& each : cases) {
    SCOPED_TRACE(each.text);
    EXPECT_EQ(FrameText::read(each.text), each.frame);
  }
}

TEST(FrameText, ReadsNoFrameFromAnythingElse) {
  const std::string longText = "{{1, 2}, {3, " + std::string(100'000, '4') + "}}";
  const std::string deepText = std::string(100'000, '{');
  const std::string paddedText = "{{1, 2}, {3, 4}}" + std::string(300, ' ');
  // The count of 17 keeps the NUL after the 16 visible characters; without it the string would end
  // there and be a valid frame. The 300 blanks of paddedText are refused although a few blanks
  // around a frame are accepted.
  const std::string texts[] = {
      "",
      "window",
      "{{1, 2}, {3}}",
      "{{1, 2}, {3, 4}",
      "{1, 2, 3, 4}",
      "{{1, 2}, {3, 4}} and more",
      "{{1, 2}; {3, 4}}",
      "{{1, 2}, {-3, 4}}",
      "{{1, 2}, {3, -4}}",
      "{{1, 2}, {1e12, 4}}",
      "{{1, 2}, {1000000000000, 4}}",
      "{{1, 2}, {1000001, 4}}",
      "{{-1000001, 2}, {3, 4}}",
      "{{nan, 2}, {3, 4}}",
      "{{1, 2}, {inf, 4}}",
      "{{1, 2}, {3., 4}}",
      "{{1, 2}, {.5, 4}}",
      "{{1, 2}, {--3, 4}}",
      "{{0x10, 2}, {3, 4}}",
      std::string("{{1, 2}, {3, 4}}\0", 17),
      longText,
      deepText,
      paddedText,
  };
  for (const std::string& text : texts) {
    // Cut to 40 characters, or a failure would print a text of 100,000.
    SCOPED_TRACE(text.substr(0, 40));
    EXPECT_EQ(FrameText::read(text), std::nullopt);
  }
}

}  // namespace
