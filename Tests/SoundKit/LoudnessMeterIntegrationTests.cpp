// The meter against two independent BS.1770 meters, libebur128 and ffmpeg's ebur128 filter,
// on the same synthesised signals.
#include <ebur128.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Signals.h"
#include "SoundKit/Measure/LoudnessMeter.h"
#include "Support/TemporaryFolder.h"

namespace {

using SoundKitTests::noise;
using SoundKitTests::silent;
using SoundKitTests::Stretch;

constexpr std::size_t samplesPerStep = 9600;  // 100 ms of stereo

// The integrated loudness and the short-term loudness after every 100 ms step.
struct Measurement {
  double integrated = 0;
  std::vector<double> shortTerm;
};

// Takes the meter's `recent` as the short-term loudness at each callback, and its `service` as the
// integrated loudness once all samples are in.
Measurement ours(const std::vector<float>& samples) {
  SoundKit::LoudnessMeter meter;
  Measurement m;
  SoundKitTests::feed(meter, samples, false,
                      [&](int) { m.shortTerm.push_back(meter.loudness().recent); });
  m.integrated = meter.loudness().service;
  return m;
}

Measurement libebur128(const std::vector<float>& samples) {
  // ebur128_destroy wants the address of the pointer, so the deleter passes that of its own
  // parameter.
  const std::unique_ptr<ebur128_state, void (*)(ebur128_state*)> state(
      ebur128_init(2, 48000, EBUR128_MODE_I | EBUR128_MODE_S | EBUR128_MODE_HISTOGRAM),
      [](ebur128_state* s) { ebur128_destroy(&s); });
  Measurement m;
  // A tail shorter than 100 ms is left out, which keeps one reading to each full step.
  for (std::size_t start = 0; start + samplesPerStep <= samples.size(); start += samplesPerStep) {
    // The library counts frames, not samples, hence half of samplesPerStep.
    EXPECT_EQ(ebur128_add_frames_float(state.get(), samples.data() + start, samplesPerStep / 2),
              EBUR128_SUCCESS);
    double shortTerm = 0;
    EXPECT_EQ(ebur128_loudness_shortterm(state.get(), &shortTerm), EBUR128_SUCCESS);
    m.shortTerm.push_back(shortTerm);
  }
  EXPECT_EQ(ebur128_loudness_global(state.get(), &m.integrated), EBUR128_SUCCESS);
  return m;
}

// A 32-bit float WAV file of 48 kHz stereo.
void writeWave(const std::filesystem::path& path, const std::vector<float>& samples) {
  std::ofstream out(path, std::ios::binary);
  // Writes the lowest byte first whatever the host's byte order, as WAV requires: 0x12345678 goes
  // out as 78 56 34 12.
  const auto put32 = [&](std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xff));
  };
  const auto put16 = [&](std::uint16_t v) {
    out.put(char(v & 0xff));
    out.put(char(v >> 8));
  };
  // The sizes in the header are 32 bits wide; the longest signal here, 60 s, takes 23,040,000
  // bytes.
  const auto bytes = static_cast<std::uint32_t>(samples.size() * sizeof(float));
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes, so 36 of the 44 header bytes count, plus the
  // data.
  put32(36 + bytes);
  out.write("WAVEfmt ", 8);
  put32(16);
  put16(3);  // IEEE float
  put16(2);
  put32(48000);
  put32(48000 * 2 * 4);
  put16(2 * 4);
  put16(32);
  out.write("data", 4);
  put32(bytes);
  for (const float s : samples) {
    std::uint32_t bits;
    // Copying the bytes gives the float's bit pattern without breaking the aliasing rules, as a
    // pointer cast would.
    std::memcpy(&bits, &s, sizeof bits);
    put32(bits);
  }
}

// Returns what the command prints to standard output. A failing exit status fails the test but the
// text still comes back.
std::string runCommand(const std::string& command) {
  std::string output;
  FILE* pipe = popen(command.c_str(), "r");
  // An empty result is enough here: ffmpeg() then finds no summary in it and reports the failure.
  if (pipe == nullptr) return output;
  char buffer[4096];
  while (const std::size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) output.append(buffer, n);
  EXPECT_EQ(pclose(pipe), 0) << output;
  return output;
}

// ffmpeg's integrated loudness from its summary, and its short-term loudness from the
// metadata it attaches to every 100 ms frame.
Measurement ffmpeg(const std::vector<float>& samples) {
  // Declared first and so destroyed last, after the stream that reads frames.txt.
  const TestSupport::TemporaryFolder folder;
  const auto wave = folder / "signal.wav";
  const auto frames = folder / "frames.txt";
  writeWave(wave, samples);
  // Frames of 4800 samples make each metadata entry cover 100 ms, the step of the other two
  // measurements. ffmpeg logs its summary to standard error, so 2>&1 is needed for the pipe to
  // receive it.
  const std::string summary = runCommand(
      std::string(TESSARY_FFMPEG) + " -hide_banner -nostats -nostdin -i '" + wave.string() +
      "' -af 'asetnsamples=n=4800:p=0,ebur128=metadata=1,ametadata=mode=print:file=" +
      frames.string() + "' -f null - 2>&1");

  Measurement m;
  const std::size_t integrated = summary.find("Integrated loudness:");
  // The search starts at the heading, so an earlier "I:" in the log is not taken for the value.
  // With no heading it starts at npos and finds nothing.
  const std::size_t value = summary.find("I:", integrated);
  EXPECT_NE(integrated, std::string::npos) << summary;
  if (integrated == std::string::npos || value == std::string::npos) return m;
  // stod skips the blanks before the number and stops at the unit after it.
  m.integrated = std::stod(summary.substr(value + 2));

  std::ifstream lines(frames);
  const std::string key = "lavfi.r128.S=";
  for (std::string line; std::getline(lines, line);) {
    if (line.starts_with(key)) m.shortTerm.push_back(std::stod(line.substr(key.size())));
  }
  return m;
}

struct Signal {
  std::string name;
  std::vector<Stretch> stretches;
};

const std::vector<Signal>& signals() {
  // A stretch gives seconds, level in dBFS and frequency in Hz; `silent` takes the place of a
  // level and `noise` that of a frequency.
  static const std::vector<Signal> all{
      {"1 kHz at -23 dBFS", {{20, -23, 1000}}},
      {"-36, -23, -36 dBFS", {{10, -36, 1000}, {20, -23, 1000}, {10, -36, 1000}}},
      {"under the absolute gate around a tone",
       {{10, -72, 1000}, {10, -36, 1000}, {20, -23, 1000}, {10, -36, 1000}, {10, -72, 1000}}},
      {"-20 and -40 dBFS in turn",
       {{5, -20, 1000}, {5, -40, 1000}, {5, -20, 1000}, {5, -40, 1000}, {5, -20, 1000}}},
      {"silence, then a tone", {{5, silent, 0}, {15, -26, 1000}, {3, silent, 0}}},
      {"low, high and very high tones",
       {{8, -20, 40}, {8, -24, 100}, {8, -28, 5000}, {8, -30, 12000}}},
      {"noise at three levels", {{8, -30, noise}, {8, -18, noise}, {8, -45, noise}}},
      {"loud noise and a quiet hum", {{10, -6, noise}, {10, -50, 60}, {5, -12, 2500}}},
  };
  return all;
}

// Short-term readings are compared once 3 s have been heard (before that the meter averages
// the steps it has) and where the reference is above the floor the meter stops at.
void expectShortTermAgrees(const Measurement& measured, const Measurement& reference,
                           const std::string& name) {
  // The loop below indexes the reference by the measured steps, so the reference must have at
  // least as many. A failure returns from this function only, and the caller goes on to its next
  // signal.
  ASSERT_GE(reference.shortTerm.size(), measured.shortTerm.size()) << name;
  int compared = 0;
  double worst = 0;
  std::size_t worstStep = 0;
  // Steps count from 1, so step 30 is the reading at 3 s, held at index 29.
  for (std::size_t step = 30; step <= measured.shortTerm.size(); ++step) {
    const double expected = reference.shortTerm[step - 1];
    // This also passes over minus infinity, which libebur128 gives for silence and which would
    // make the difference infinite.
    if (expected <= -70) continue;
    ++compared;
    const double difference = std::abs(measured.shortTerm[step - 1] - expected);
    if (difference > worst) {
      worst = difference;
      worstStep = step;
    }
  }
  // Without this, a signal whose readings were all skipped would pass with nothing compared.
  EXPECT_GT(compared, 0) << name;
  EXPECT_LE(worst, 0.1) << name << ": short-term reading at step " << worstStep;
}

// Integrated loudness within 0.1 LU of the reference's, and so is every short-term reading
// after the first 3 s.
void expectAgreement(Measurement (*reference)(const std::vector<float>&)) {
  // The reference is a plain function from samples to a Measurement, so another meter can be
  // compared by passing its function. Both sides get the same sample vector.
  for (const Signal& signal : signals()) {
    const std::vector<float> samples = SoundKitTests::synthesise(signal.stretches);
    const Measurement measured = ours(samples);
    const Measurement expected = reference(samples);
    EXPECT_NEAR(measured.integrated, expected.integrated, 0.1) << signal.name;
    expectShortTermAgrees(measured, expected, signal.name);
  }
}

TEST(LoudnessMeterReference, AgreesWithLibebur128) { expectAgreement(libebur128); }

TEST(LoudnessMeterReference, AgreesWithFfmpeg) { expectAgreement(ffmpeg); }

}  // namespace
