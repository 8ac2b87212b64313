// The vector row kernels against the plain ones: the same rows through each set must give the
// same codes, at every length (so that the vector loops and the plain ends of rows both run) and at
// every scale a picture is drawn at.
#include "RenderKit/Drawing/RowKernels.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "RenderKit/Drawing/QuadGeometry.h"
#include "RenderKit/Drawing/RowResampler.h"

namespace {

using RenderKit::RowKernels;

using RenderKit::KernelSet;

// Each test here runs once per kernel set named at the bottom, and googletest builds a fresh
// fixture for each run. Nothing carries over from one test to the next, so tests may run in any
// order or alone and still draw the same numbers.
class RowKernelsAgree : public ::testing::TestWithParam<KernelSet> {
 protected:
  // A skip raised in SetUp keeps the test body from running, so a set that this processor cannot
  // execute is never called.
  void SetUp() override {
    if (RenderKit::rowKernelsOf(GetParam()) == nullptr) {
      GTEST_SKIP() << "this processor lacks the set's instructions";
    }
  }

  // Both references are bound while the fixture is constructed, which is before SetUp can skip.
  // That is why `wide` needs something to refer to even when rowKernelsOf gives null.
  const RowKernels& plain = RenderKit::plainRowKernels();
  // (The plain set stands in where the test is skipped.)
  const RowKernels& wide = RenderKit::rowKernelsOf(GetParam()) != nullptr
                               ? *RenderKit::rowKernelsOf(GetParam())
                               : RenderKit::plainRowKernels();
  // The fixed seed makes a failure repeatable. Successive draws share this one generator, so
  // adding or moving a call to values() changes all the data drawn after it in that test.
  std::mt19937 random{20};

  // Both bounds are inclusive and must fit in T, since the cast would otherwise wrap them. The
  // largest used here, 255 * 128 = 32640, fits in 16 bits.
  template <class T>
  std::vector<T> values(std::size_t count, int low, int high) {
    // Numbers are picked as int because the standard does not allow 8-bit types in
    // uniform_int_distribution.
    std::uniform_int_distribution<int> pick(low, high);
    std::vector<T> made(count);
    for (T& value : made) value = static_cast<T>(pick(random));
    return made;
  }

  // Runs `kernel` of both sets on copies of `start`, which they write, and compares.
  template <class Run>
  void expectSameWrites(const std::vector<std::uint8_t>& start, Run&& run) {
    // Kernels may mix their result with what the row already holds, so both sets must start from
    // equal bytes. The whole buffers are compared, so a byte that only one set changes fails the
    // test too.
    std::vector<std::uint8_t> byPlain = start;
    std::vector<std::uint8_t> byWide = start;
    run(plain, byPlain.data());
    run(wide, byWide.data());
    EXPECT_EQ(byPlain, byWide);
  }
};

// Lengths around the vector widths (8, 16, 32 samples) and a long row.
const std::vector<std::int64_t> lengths{0, 1, 7, 8, 9, 15, 16, 17, 31, 32, 33, 47, 70, 1921};

TEST_P(RowKernelsAgree, blendingTwoRows) {
  for (const std::int64_t count : lengths) {
    // Weights run from 0 to 256 inclusive, so the top weight does not fit in a byte; 255 and 256
    // are both tried because a kernel that narrowed the weight would differ there.
    for (const int weight : {0, 1, 77, 128, 255, 256}) {
      SCOPED_TRACE(std::to_string(count) + " samples at weight " + std::to_string(weight));
      const auto top = values<std::uint8_t>(static_cast<std::size_t>(count), 0, 255);
      const auto bottom = values<std::uint8_t>(static_cast<std::size_t>(count), 0, 255);
      std::vector<std::uint16_t> byPlain(static_cast<std::size_t>(count));
      std::vector<std::uint16_t> byWide(static_cast<std::size_t>(count));
      plain.blendRows(top.data(), bottom.data(), weight, count, byPlain.data());
      wide.blendRows(top.data(), bottom.data(), weight, count, byWide.data());
      EXPECT_EQ(byPlain, byWide);
    }
  }
}

// Down to an eighth (columns too far apart for a vector group's one load), up to four times,
// off by a fraction of a pixel, with one, two and four channels; each row range both from a
// column a vector group starts at and from one it does not.
TEST_P(RowKernelsAgree, resamplingARowAtEveryScale) {
  for (const double scale : {0.125, 0.3, 0.5, 0.67, 1.0, 1.5, 2.0, 4.0}) {
    for (const int channels : {1, 2, 4}) {
      for (const std::int64_t count : {std::int64_t{5}, std::int64_t{37}, std::int64_t{640}}) {
        SCOPED_TRACE("scale " + std::to_string(scale) + ", " + std::to_string(channels) +
                     " channels, " + std::to_string(count) + " columns");
        // The source width follows from the scale, cut to a whole number, with two more columns
        // for the 0.3 shift below. For 5 columns at scale 0.3 that is 16 + 2 = 18, and the last
        // tap is asked for at 4.5 / 0.3 + 0.3 = 15.3.
        const auto extent = static_cast<std::int64_t>(static_cast<double>(count) / scale) + 2;
        RenderKit::RowResampler resampler;
        resampler.setColumns(count, extent, channels, [&](std::int64_t k) {
          // Adding 0.5 takes the middle of the output column before dividing by the scale: column
          // 0 at scale 0.5 looks at 1.0 + 0.3 = 1.3 in the source.
          return RenderKit::tapAt((static_cast<double>(k) + 0.5) / scale + 0.3, extent);
        });
        // The plan is taken once the columns are set, and both sets get the same one, so a
        // difference can only come from the kernels.
        const RenderKit::HorizontalPlan plan = resampler.horizontal();
        // The row is longer than the extent by two columns and eight samples, which leaves room
        // for loads that reach past the last column. An extent of 42 with four channels makes 44 *
        // 4 + 8 = 184 samples.
        const auto row = values<std::uint16_t>(
            static_cast<std::size_t>((extent + 2) * channels + 8), 0, 255 * 128);
        const std::int64_t elements = count * channels;
        // Ranges count elements, not columns, and exclude their end. Five columns of four channels
        // give 20 elements, so the second range is 7 to 19 and begins at the last channel of
        // column 1.
        for (const auto& [first, end] :
             {std::pair{std::int64_t{0}, elements}, std::pair{elements / 3 + 1, elements - 1}}) {
          // The fill of 7 marks elements outside the range: if one set writes there and the other
          // does not, the vectors differ.
          std::vector<std::uint16_t> byPlain(static_cast<std::size_t>(elements), 7);
          std::vector<std::uint16_t> byWide(static_cast<std::size_t>(elements), 7);
          plain.resampleRow(row.data(), plan, first, end, byPlain.data());
          wide.resampleRow(row.data(), plan, first, end, byWide.data());
          EXPECT_EQ(byPlain, byWide);
        }
      }
    }
  }
}

TEST_P(RowKernelsAgree, writingOpaqueSamples) {
  for (const std::int64_t count : lengths) {
    const auto size = static_cast<std::size_t>(count);
    const auto luma = values<std::uint16_t>(size, 0, 255 * 128);
    // Chroma has two samples for each count, while coverage has one value per pair.
    const auto chroma = values<std::uint16_t>(2 * size, 0, 255 * 128);
    auto coverage = values<std::uint16_t>(size, 0, 256);
    // A random draw gives 256 only once in 257 times, so full coverage is placed by hand. Lengths
    // 0 and 1 have no element 1 to set.
    if (count > 2) coverage[1] = 256;
    for (const std::uint32_t alpha : {0u, 100u, 255u, 256u}) {
      SCOPED_TRACE(std::to_string(count) + " samples at alpha " + std::to_string(alpha));
      expectSameWrites(values<std::uint8_t>(size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writeLuma(out, luma.data(), count, alpha);
      });
      expectSameWrites(values<std::uint8_t>(2 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writeChroma(out, chroma.data(), count, alpha, coverage.data());
      });
    }
  }
}

TEST_P(RowKernelsAgree, layingPremultipliedGraphicsOver) {
  for (const std::int64_t count : lengths) {
    const auto size = static_cast<std::size_t>(count);
    // All four bytes are drawn independently, so a colour may exceed its alpha, which true
    // premultiplied pixels never do. The sets must agree on those as well.
    const auto bgra = values<std::uint8_t>(4 * size, 0, 255);
    expectSameWrites(std::vector<std::uint8_t>(2 * size), [&](const RowKernels& k, auto* out) {
      k.premultipliedLuma(bgra.data(), count, out);
    });
    expectSameWrites(std::vector<std::uint8_t>(4 * size), [&](const RowKernels& k, auto* out) {
      k.premultipliedChroma(bgra.data(), count, out);
    });
    const auto samples = values<std::uint16_t>(4 * size, 0, 255 * 128);
    const auto coverage = values<std::uint16_t>(size, 0, 256);
    // 1.0f is exact but 0.6f is not, so the second pass also shows whether both sets round alike.
    for (const float opacity : {1.0f, 0.6f}) {
      SCOPED_TRACE(std::to_string(count) + " pixels at opacity " + std::to_string(opacity));
      expectSameWrites(values<std::uint8_t>(size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writePremultipliedLuma(out, samples.data(), count, opacity);
      });
      expectSameWrites(values<std::uint8_t>(2 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writePremultipliedChroma(out, samples.data(), count, opacity * 0.5f, coverage.data());
      });
      expectSameWrites(values<std::uint8_t>(4 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writeBgraFromBgra(out, samples.data(), count, opacity);
      });
    }
  }
}

TEST_P(RowKernelsAgree, writingVideoIntoBgra) {
  for (const std::int64_t count : lengths) {
    const auto size = static_cast<std::size_t>(count);
    const auto luma = values<std::uint16_t>(size, 0, 255 * 128);
    // There is a chroma pair for every pixel, not for every second one.
    const auto chroma = values<std::uint16_t>(2 * size, 0, 255 * 128);
    for (const float opacity : {1.0f, 0.4f}) {
      SCOPED_TRACE(std::to_string(count) + " pixels at opacity " + std::to_string(opacity));
      expectSameWrites(values<std::uint8_t>(4 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.writeBgraFromVideo(out, luma.data(), chroma.data(), count, opacity);
      });
    }
  }
}

// Colours from black through the key's ramp to bright, so that alpha takes every value.
TEST_P(RowKernelsAgree, keyingBlackSeeThrough) {
  for (const std::int64_t count : lengths) {
    const auto size = static_cast<std::size_t>(count);
    // These are 8-bit codes times 128: luma from 16 to 120, and chroma within 28 of the neutral
    // 128.
    const auto luma = values<std::uint16_t>(size, 16 * 128, 120 * 128);
    const auto chroma = values<std::uint16_t>(2 * size, 100 * 128, 156 * 128);
    std::vector<float> shares(size);
    // A pattern of period 5 is out of step with vectors of 8 or 16, so over a long row every lane
    // meets both shares.
    for (std::size_t k = 0; k < size; ++k) shares[k] = k % 5 == 0 ? 0.5f : 0.8f;
    for (const float opacity : {1.0f, 0.7f}) {
      SCOPED_TRACE(std::to_string(count) + " samples at opacity " + std::to_string(opacity));
      expectSameWrites(values<std::uint8_t>(size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.keyedLuma(out, luma.data(), chroma.data(), count, opacity);
      });
      expectSameWrites(values<std::uint8_t>(2 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.keyedChroma(out, luma.data(), chroma.data(), count, shares.data(), opacity);
      });
      expectSameWrites(values<std::uint8_t>(4 * size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.keyedBgra(out, luma.data(), chroma.data(), count, opacity);
      });
    }
  }
}

TEST_P(RowKernelsAgree, mixingAndGrain) {
  for (const std::int64_t count : lengths) {
    const auto size = static_cast<std::size_t>(count);
    const auto other = values<std::uint8_t>(size, 0, 255);
    for (const std::uint32_t take : {1u, 128u, 255u}) {
      SCOPED_TRACE(std::to_string(count) + " codes taking " + std::to_string(take));
      expectSameWrites(values<std::uint8_t>(size, 0, 255), [&](const RowKernels& k, auto* out) {
        k.mixBytes(out, other.data(), count, take);
      });
    }
    std::vector<std::uint8_t> steps = values<std::uint8_t>(size, 0, 2);
    // Steps become 0, 1 or 255, and adding 255 to a byte modulo 256 is the same as taking 1 away.
    for (std::uint8_t& step : steps) step = step == 2 ? 255 : step;
    // Codes around both ends of the range that takes grain.
    std::vector<std::uint8_t> codes = values<std::uint8_t>(size, 0, 255);
    // Every third code falls in 15 to 18 and the next in 233 to 236: k = 0, 3, 6, 9 give 15, 18,
    // 17, 16. The remaining third stays random.
    for (std::size_t k = 0; k < size; ++k) {
      if (k % 3 == 0) codes[k] = static_cast<std::uint8_t>(15 + k % 4);
      if (k % 3 == 1) codes[k] = static_cast<std::uint8_t>(233 + k % 4);
    }
    expectSameWrites(
        codes, [&](const RowKernels& k, auto* out) { k.grainLuma(out, steps.data(), count); });
  }
}

INSTANTIATE_TEST_SUITE_P(VectorSets, RowKernelsAgree,
                         ::testing::Values(KernelSet::shuffles, KernelSet::wide),
                         [](const ::testing::TestParamInfo<KernelSet>& set) {
                           // Test names must be unique within the suite. Any set other than `wide`
                           // is named "shuffles" here, so a third set needs a name of its own.
                           return set.param == KernelSet::wide ? "wide" : "shuffles";
                         });

}  // namespace
