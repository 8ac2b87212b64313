#pragma once

namespace Platform {

// The Möbius tone map (as mpv and ffmpeg's tonemap filter have it): light up to the knee is kept
// as it is, so faces and SDR-bright parts of a picture keep their brightness, and what lies
// above rolls off along a Möbius transformation that meets the line at the knee with the same
// slope and reaches SDR white exactly at the peak. Light in multiples of SDR white.
class MobiusToneMap {
 public:
  // The knee, as mpv and ffmpeg take it when none is given.
  static constexpr double defaultKnee = 0.3;

  // A peak at or below SDR white leaves the light (nearly) as it is.
  explicit MobiusToneMap(double peak, double knee = defaultKnee);

  // Without a branch, so that it runs over several pixels at once.
  float operator()(float light) const {
    const float rolled = scale_ * (light + a_) / (light + b_);
    return light <= knee_ ? light : rolled;
  }

  // Light above the knee becomes scale * (light + a) / (light + b); for the vector kernels.
  float knee() const { return knee_; }
  float a() const { return a_; }
  float b() const { return b_; }
  float scale() const { return scale_; }

 private:
  float knee_;
  float a_;
  float b_;
  float scale_;
};

}  // namespace Platform
