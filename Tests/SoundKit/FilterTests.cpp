/*
 * Checks the sections that Filter::pass designs and how a Filter runs up to four of them over mono
 * or interleaved stereo. The designs are judged by their transfer function, the running by
 * comparing outputs: one pass against pieces, both channels together against each alone, a cascade
 * against single sections in turn. A filter keeps its state between runs, so each side of a
 * comparison starts with a new one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "SoundKit/Measure/Filter.h"

namespace {

using SoundKit::Filter;

// The section's gain at a frequency, from its transfer function at 48 kHz.
double gain(const Filter::Section& s, double hertz) {
  // `z` is a delay of one sample, the z^-1 of the usual notation: 1 at 0 Hz and close to -1 just
  // under 24 kHz. The first three coefficients are the numerator; the last two are the feedback
  // terms after an implied leading 1.
  const std::complex<double> z = std::polar(1.0, -2 * std::numbers::pi * hertz / 48000);
  return std::abs((s[0] + s[1] * z + s[2] * z * z) / (1.0 + s[3] * z + s[4] * z * z));
}

TEST(Filter, PassSectionsAreButterworth) {
  struct Case {
    bool high;
    double corner;
  };
  for (const Case c : {Case{true, 300}, Case{false, 3400}, Case{true, 38}, Case{false, 12000}}) {
    const Filter::Section s = Filter::pass(c.high, c.corner);
    const double passband = c.high ? 23999 : 0;
    // At 1.9 times the corner an analogue second-order Butterworth low-pass gives 1 / sqrt(1 +
    // 1.9^4), about 0.27, so 0.3 is a close bound. The high-pass is read a decade below its
    // corner, at 30 Hz for 300.
    const double stopband = c.high ? c.corner / 10 : std::min(c.corner * 1.9, 23999.0);
    EXPECT_NEAR(gain(s, c.corner), std::sqrt(0.5), 1e-9) << c.corner;
    EXPECT_NEAR(gain(s, passband), 1.0, 1e-6) << c.corner;
    EXPECT_LT(gain(s, stopband), 0.3) << c.corner;
  }
}

TEST(Filter, CarriesItsStateFromBlockToBlockAndFiltersEachChannelOnItsOwn) {
  const std::vector<Filter::Section> sections{Filter::pass(true, 300), Filter::pass(false, 3400)};
  std::vector<float> interleaved(2 * 1000);
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    // Left and right carry different signals, so sound leaking from one channel into the other
    // would change the result.
    interleaved[i] = float(i % 2 == 0 ? std::sin(0.37 * double(i)) : std::cos(0.05 * double(i)));
  }
  // Both channels in one pass...
  Filter whole(sections, 2);
  std::vector<float> once(2000);
  whole.run(interleaved, once);
  // ...and in pieces of uneven size.
  Filter pieces(sections, 2);
  std::vector<float> split(2000);
  std::size_t done = 0;
  // The pieces add up to all 1000 frames and include a single frame and an empty run, which must
  // leave the state as it was.
  for (const std::size_t frames : {1u, 479u, 0u, 520u}) {
    pieces.run(std::span(interleaved).subspan(2 * done, 2 * frames),
               std::span(split).subspan(2 * done, 2 * frames));
    done += frames;
  }
  EXPECT_EQ(once, split);
  // ...and each channel as a filter of its own.
  for (std::size_t channel = 0; channel < 2; ++channel) {
    std::vector<float> alone(1000);
    for (std::size_t i = 0; i < alone.size(); ++i) alone[i] = interleaved[2 * i + channel];
    Filter mono(sections);
    std::vector<float> separate(1000);
    mono.run(alone, separate);
    for (std::size_t i = 0; i < alone.size(); ++i) {
      ASSERT_EQ(once[2 * i + channel], separate[i]) << channel << ", " << i;
    }
  }
}

TEST(Filter, ACascadeIsItsSectionsOneAfterAnother) {
  const std::vector<Filter::Section> all{Filter::pass(true, 300), Filter::pass(false, 3400),
                                         Filter::pass(true, 40), Filter::pass(false, 9000)};
  std::vector<float> input(2 * 960);
  for (std::size_t i = 0; i < input.size(); ++i) input[i] = float(std::sin(0.011 * double(i * i)));
  for (std::size_t count = 1; count <= all.size(); ++count) {
    Filter cascade(std::span<const Filter::Section>(all).first(count), 2);
    std::vector<float> together(input.size());
    cascade.run(input, together);
    std::vector<float> apart = input;
    for (std::size_t s = 0; s < count; ++s) {
      Filter single(std::span<const Filter::Section>(all).subspan(s, 1), 2);
      // The temporary copy lives until the call returns, so the filter reads from one buffer while
      // it writes over `apart`.
      single.run(std::vector<float>(apart), apart);
    }
    for (std::size_t i = 0; i < input.size(); ++i) {
      // Only near equality is asked for, because `apart` is rounded to float after each section.
      ASSERT_NEAR(together[i], apart[i], 1e-5) << count << " sections, sample " << i;
    }
  }
}

TEST(Filter, StartsAgainFromRestAfterASampleThatIsNotANumber) {
  const std::vector<Filter::Section> sections{Filter::pass(true, 300)};
  Filter filter(sections);
  std::vector<float> input(480, 0.25f);
  input[100] = std::nanf("");
  std::vector<float> output(480);
  filter.run(input, output);
  EXPECT_TRUE(std::isnan(output[100]));
  const std::vector<float> silence(480, 0.0f);
  filter.run(silence, output);
  // In a recursive filter a NaN left in the state would spoil every later sample. Exact silence
  // here also shows that no tail of the 0.25 input survives into the next run.
  EXPECT_EQ(output, silence);
}

TEST(FilterDeathTest, RefusesSetUpsThatCannotFilter) {
  const std::vector<Filter::Section> none;
  const std::vector<Filter::Section> infinite{{1, 0, 0, INFINITY, 0}};
  EXPECT_DEATH(Filter{none}, "one to four sections");
  EXPECT_DEATH(Filter{infinite}, "finite");
  EXPECT_DEATH(Filter::pass(true, 0), "between 0 and 24 kHz");
  EXPECT_DEATH(Filter::pass(false, 24000), "between 0 and 24 kHz");

  const std::vector<Filter::Section> one{Filter::pass(true, 300)};
  const std::vector<Filter::Section> five(5, Filter::pass(true, 300));
  EXPECT_DEATH(Filter{five}, "one to four sections");
  // The extra parentheses keep the preprocessor from splitting the macro's argument at the comma
  // inside the braces.
  EXPECT_DEATH((Filter{one, 0}), "one or two channels");
  EXPECT_DEATH((Filter{one, 3}), "one or two channels");
  Filter stereo(one, 2);
  std::vector<float> input(8);
  std::vector<float> output(8);
  std::vector<float> odd(7);
  // Six samples are whole stereo frames but fewer than the input's eight; the next line has equal
  // lengths that end in half a frame.
  EXPECT_DEATH(stereo.run(input, std::span(output).first(6)), "whole sample frames");
  EXPECT_DEATH(stereo.run(odd, std::span(output).first(7)), "whole sample frames");
}

}  // namespace
