#include "SoundKit/Measure/Filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "Platform/Base/Precondition.h"

namespace SoundKit {

Filter::Filter(std::span<const Section> sections, std::size_t channels)
    : sections_(sections.begin(), sections.end()),
      channels_(channels),
      delays_(sections.size() * channels) {
  TESSARY_PRECONDITION(channels >= 1 && channels <= maxChannels,
                       "a filter has one or two channels");
  TESSARY_PRECONDITION(!sections_.empty() && sections_.size() <= maxSections,
                       "a filter has one to four sections");
  for (const Section& section : sections_) {
    TESSARY_PRECONDITION(std::ranges::all_of(section, [](double c) { return std::isfinite(c); }),
                         "filter coefficients are finite");
  }
}

Filter::Section Filter::pass(bool high, double hertz) {
  TESSARY_PRECONDITION(hertz > 0 && hertz < 24000, "a filter corner lies between 0 and 24 kHz");
  const double w = 2 * std::numbers::pi * hertz / 48000;
  const double alpha = std::sin(w) / std::numbers::sqrt2;
  const double a0 = 1 + alpha;
  const double b1 = high ? -(1 + std::cos(w)) : 1 - std::cos(w);
  const double b0 = std::abs(b1) / 2;
  return {b0 / a0, b1 / a0, b0 / a0, -2 * std::cos(w) / a0, (1 - alpha) / a0};
}

namespace {

// The samples of one frame, one lane per channel: the two channels of a stereo frame go
// through the arithmetic together.
using Stereo = double __attribute__((vector_size(2 * sizeof(double))));

template <class Lanes>
struct LaneDelays {
  Lanes x1, x2, y1, y2;
};

// One frame through one section. The terms of earlier samples are summed first, so that the
// new input waits for one product and one sum, and the previous output for one product and
// one difference.
template <class Lanes>
inline Lanes step(const Filter::Section& c, LaneDelays<Lanes>& d, Lanes x) {
  const Lanes earlier = c[1] * d.x1 + c[2] * d.x2 - c[4] * d.y2;
  const Lanes y = (c[0] * x + earlier) - c[3] * d.y1;
  d.x2 = d.x1;
  d.x1 = x;
  d.y2 = d.y1;
  d.y1 = y;
  return y;
}

// Mono: one lane, one sample a frame.
struct MonoFrames {
  using Lanes = double;
  static constexpr std::size_t channels = 1;
  static Lanes load(const float* at) { return *at; }
  static void store(Lanes y, float* at) { *at = static_cast<float>(y); }
  static Lanes gather(const Filter::Delays* d, std::size_t, double Filter::Delays::*field) {
    return d[0].*field;
  }
  static void scatter(Lanes v, Filter::Delays* d, std::size_t, double Filter::Delays::*field) {
    d[0].*field = v;
  }
};

// Stereo: two lanes, left and right; the delays of the right channel follow all of the left.
struct StereoFrames {
  using Lanes = Stereo;
  static constexpr std::size_t channels = 2;
  static Lanes load(const float* at) { return Lanes{at[0], at[1]}; }
  static void store(Lanes y, float* at) {
    at[0] = static_cast<float>(y[0]);
    at[1] = static_cast<float>(y[1]);
  }
  static Lanes gather(const Filter::Delays* d, std::size_t sections,
                      double Filter::Delays::*field) {
    return Lanes{d[0].*field, d[sections].*field};
  }
  static void scatter(Lanes v, Filter::Delays* d, std::size_t sections,
                      double Filter::Delays::*field) {
    d[0].*field = v[0];
    d[sections].*field = v[1];
  }
};

// Runs every section on one frame before the next, with the coefficients and delays in
// registers: the recursions of the sections then overlap instead of waiting for each other.
template <class Frames, std::size_t... S>
void cascade(std::index_sequence<S...>, const Filter::Section* sections, Filter::Delays* delays,
             const float* input, float* output, std::size_t frames) {
  using Lanes = typename Frames::Lanes;
  constexpr std::size_t count = sizeof...(S);
  const std::array<Filter::Section, count> c{sections[S]...};
  const auto gathered = [&](std::size_t s) {
    const Filter::Delays* at = delays + s;
    return LaneDelays<Lanes>{Frames::gather(at, count, &Filter::Delays::x1),
                             Frames::gather(at, count, &Filter::Delays::x2),
                             Frames::gather(at, count, &Filter::Delays::y1),
                             Frames::gather(at, count, &Filter::Delays::y2)};
  };
  std::array<LaneDelays<Lanes>, count> d{gathered(S)...};
  for (std::size_t n = 0; n < frames; ++n) {
    Lanes x = Frames::load(input + n * Frames::channels);
    ((x = step(c[S], d[S], x)), ...);
    Frames::store(x, output + n * Frames::channels);
  }
  for (std::size_t s = 0; s < count; ++s) {
    Filter::Delays* at = delays + s;
    Frames::scatter(d[s].x1, at, count, &Filter::Delays::x1);
    Frames::scatter(d[s].x2, at, count, &Filter::Delays::x2);
    Frames::scatter(d[s].y1, at, count, &Filter::Delays::y1);
    Frames::scatter(d[s].y2, at, count, &Filter::Delays::y2);
  }
  // A sample that was not a number would otherwise stick in the delays for good; the filter
  // starts again from rest instead.
  for (std::size_t i = 0; i < count * Frames::channels; ++i) {
    const Filter::Delays& each = delays[i];
    if (!std::isfinite(each.x1 + each.x2 + each.y1 + each.y2)) delays[i] = Filter::Delays{};
  }
}

template <class Frames>
void cascadeOf(std::size_t sections, const Filter::Section* c, Filter::Delays* d,
               const float* input, float* output, std::size_t frames) {
  const auto run = [&](auto sectionIndices) {
    cascade<Frames>(sectionIndices, c, d, input, output, frames);
  };
  switch (sections) {
    case 1:
      return run(std::make_index_sequence<1>());
    case 2:
      return run(std::make_index_sequence<2>());
    case 3:
      return run(std::make_index_sequence<3>());
    default:
      return run(std::make_index_sequence<Filter::maxSections>());
  }
}

}  // namespace

void Filter::run(std::span<const float> input, std::span<float> output) {
  TESSARY_PRECONDITION(input.size() == output.size() && input.size() % channels_ == 0,
                       "a filter runs over whole sample frames into as many samples");
  const std::size_t frames = input.size() / channels_;
  if (channels_ == 1) {
    cascadeOf<MonoFrames>(sections_.size(), sections_.data(), delays_.data(), input.data(),
                          output.data(), frames);
  } else {
    cascadeOf<StereoFrames>(sections_.size(), sections_.data(), delays_.data(), input.data(),
                            output.data(), frames);
  }
}

}  // namespace SoundKit
