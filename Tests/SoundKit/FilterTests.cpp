#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <vector>

#include "SoundKit/Filter.h"

namespace {

using SoundKit::Filter;

// The section's gain at a frequency, from its transfer function at 48 kHz.
double gain(const Filter::Section& s, double hertz) {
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
    const double stopband = c.high ? c.corner / 10 : std::min(c.corner * 1.9, 23999.0);
    EXPECT_NEAR(gain(s, c.corner), std::sqrt(0.5), 1e-9) << c.corner;
    EXPECT_NEAR(gain(s, passband), 1.0, 1e-6) << c.corner;
    EXPECT_LT(gain(s, stopband), 0.3) << c.corner;
  }
}

TEST(Filter, CarriesItsStateFromBlockToBlockAndReadsWithAStride) {
  const std::vector<Filter::Section> sections{Filter::pass(true, 300), Filter::pass(false, 3400)};
  std::vector<float> interleaved(2 * 1000);
  for (std::size_t i = 0; i < interleaved.size(); ++i) {
    interleaved[i] = float(std::sin(0.37 * double(i)) + (i % 2 == 1 ? 0.5 : 0.0));
  }
  // The right channel in one pass...
  Filter whole(sections);
  std::vector<float> once(1000);
  whole.run(std::span(interleaved).subspan(1), 2, once);
  // ...and in pieces of uneven size.
  Filter pieces(sections);
  std::vector<float> split(1000);
  std::size_t done = 0;
  for (const std::size_t size : {1u, 479u, 0u, 520u}) {
    pieces.run(std::span(interleaved).subspan(1 + 2 * done), 2,
               std::span(split).subspan(done, size));
    done += size;
  }
  EXPECT_EQ(once, split);
  // ...and as a channel of its own.
  std::vector<float> right(1000);
  for (std::size_t i = 0; i < right.size(); ++i) right[i] = interleaved[2 * i + 1];
  Filter alone(sections);
  std::vector<float> separate(1000);
  alone.run(right, 1, separate);
  EXPECT_EQ(once, separate);
}

TEST(Filter, StartsAgainFromRestAfterASampleThatIsNotANumber) {
  const std::vector<Filter::Section> sections{Filter::pass(true, 300)};
  Filter filter(sections);
  std::vector<float> input(480, 0.25f);
  input[100] = std::nanf("");
  std::vector<float> output(480);
  filter.run(input, 1, output);
  EXPECT_TRUE(std::isnan(output[100]));
  const std::vector<float> silence(480, 0.0f);
  filter.run(silence, 1, output);
  EXPECT_EQ(output, silence);
}

TEST(FilterDeathTest, RefusesSetUpsThatCannotFilter) {
  const std::vector<Filter::Section> none;
  const std::vector<Filter::Section> infinite{{1, 0, 0, INFINITY, 0}};
  EXPECT_DEATH(Filter{none}, "at least one section");
  EXPECT_DEATH(Filter{infinite}, "finite");
  EXPECT_DEATH(Filter::pass(true, 0), "between 0 and 24 kHz");
  EXPECT_DEATH(Filter::pass(false, 24000), "between 0 and 24 kHz");

  const std::vector<Filter::Section> one{Filter::pass(true, 300)};
  Filter filter(one);
  std::vector<float> input(8);
  std::vector<float> output(5);
  EXPECT_DEATH(filter.run(input, 2, output), "holds every sample");
  EXPECT_DEATH(filter.run(input, 0, output), "at least one apart");
}

}  // namespace
