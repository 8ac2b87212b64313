#include "SoundKit/Engine/Mixer.h"

#include <algorithm>
#include <cmath>

#include "SoundKit/Chain/BlockMath.h"
#include "SoundKit/Engine/MixTiming.h"

namespace SoundKit {

namespace {

using StreamBase::AudioBlock;

constexpr int frames = AudioBlock::frames;
constexpr double mixRate = AudioBlock::sampleRate;
// The step in which the read-ahead moves.
constexpr double block = MixTiming::block;
constexpr float heldFall = 0.977237f;

// Seconds on the mix's time line as whole 48 kHz frames, kept far inside 64 bits.
std::int64_t framesOf(double seconds) {
  constexpr double limit = 4.0e18;
  return static_cast<std::int64_t>(std::clamp(std::round(seconds * mixRate), -limit, limit));
}

void clip(AudioBlock::Samples& samples) {
  for (float& sample : samples) sample = std::clamp(sample, -1.0f, 1.0f);
}

void scale(AudioBlock::Samples& samples, float by) {
  for (float& sample : samples) sample *= by;
}

}  // namespace

Mixer::Blocks Mixer::render(const std::shared_ptr<const MixSetup>& shared,
                            const Platform::MediaTime& time) {
  const MixSetup& setup = *shared;
  const double seconds = time.seconds();
  if (!epoch_) epoch_ = seconds;
  const std::int64_t frame = framesOf(seconds - *epoch_);

  mix_.fill(0);
  const std::set<StreamBase::SourceID>* without = setup.listen.without();
  if (without != nullptr) listenMix_.fill(0);

  if (setup.service != service_) {
    service_ = setup.service;
    meter_.resetService();
  }

  bool heard = false;
  for (const MixSetup::Entry& entry : setup.entries) {
    MixSource& source = *entry.source;
    hear(entry.source, entry.own, seconds);
    // Taps hear the source after its chain and delay, before its gain.
    for (const MixSetup::SourceSink& sink : setup.sourceSinks) {
      if (sink.key == source.key) sink.tap->write(source.block, time);
    }
    if (entry.own.mustBeHeard) heard = heard || source.meter.hasSignal();
    aim(source, entry.want, setup.plan, frame);
    const bool intoListen =
        without != nullptr && (without->empty() || !without->contains(source.key.id));
    add(source, frame, intoListen);

    if (source.reader.recoveries() != source.logged) {
      source.logged = source.reader.recoveries();
      log_.say(MixLog::Line::recovery, entry.source, source.logged);
    }
    if (source.reader.follows() && source.reader.ring()->format.clock == AudioFormat::Clock::host &&
        !source.saidOffHostClock) {
      source.saidOffHostClock = true;
      log_.say(MixLog::Line::offHostClock, entry.source);
    }
  }

  // Sources of the previous setup that this one no longer has fade out over this block, in
  // the program only.
  if (used_ && used_ != shared) {
    for (const MixSetup::Entry& entry : used_->entries) {
      MixSource& source = *entry.source;
      if (source.fader.gain == 0) continue;
      const bool stays =
          std::any_of(setup.entries.begin(), setup.entries.end(),
                      [&](const MixSetup::Entry& kept) { return kept.source == entry.source; });
      if (stays) continue;
      hear(entry.source, entry.own, seconds);
      source.fader.waiting = Fader::Move{source.fader.gain, 0, frame, frames};
      add(source, frame, false);
    }
  }

  applyMaster(setup.master);

  limiter_.process(mix_.data(), frames, peakMagnitude(mix_));
  held_ = std::max(peakMagnitude(mix_), held_ * heldFall);
  meter_.take(mix_, heard);

  AudioBlock program(mix_, time);
  AudioBlock listen = listenBlock(setup, time, program);
  used_ = shared;
  return Blocks{program, listen};
}

void Mixer::hear(const std::shared_ptr<MixSource>& shared, const SoundSettings::Source& own,
                 double seconds) {
  MixSource& source = *shared;
  if (!source.isNew) readAhead(shared, own);
  source.reader.read(seconds + source.ahead, source.ahead, source.block);
  if (!hasFiniteSum(source.block)) source.block.fill(0);
  // Levels and silence are measured on the sound as it arrives.
  source.meter.take(source.block);
  process(source, own);
}

// A negative delay brings a source forward by reading its ring later than the block time, as
// far as the source arrives early enough. While the asked value stays, the read-ahead falls
// to one block below what is possible, or rises once at least two blocks more are possible.
void Mixer::readAhead(const std::shared_ptr<MixSource>& shared, const SoundSettings::Source& own) {
  MixSource& source = *shared;
  const double asked = std::max(0, -own.delayMs) / 1000.0;
  const double possible = MixTiming::possibleReadAhead(source.reader.lag());
  double ahead = std::min(possible, asked);
  if (asked == source.aheadAsked) {
    if (ahead < source.ahead) {
      ahead = std::max(0.0, ahead - block);
    } else if (source.ahead + 2 * block > ahead) {
      ahead = source.ahead;
    }
  }
  source.aheadAsked = asked;
  if (ahead == source.ahead) return;
  if (ahead < asked && !source.saidReadAheadCut) {
    source.saidReadAheadCut = true;
    log_.say(MixLog::Line::readAheadCut, shared, static_cast<std::int64_t>(asked * 1000),
             static_cast<std::int64_t>(ahead * 1000));
  }
  source.ahead = ahead;
  source.reader.unplace();
}

void Mixer::process(MixSource& source, const SoundSettings::Source& own) {
  // A switch that changed is crossfaded over one block from the chain as it was; the copies
  // keep the source's own gate and leveler from running twice.
  const bool changed = !source.isNew && (source.gate.has_value() != own.cutsBackgroundNoise ||
                                         source.leveler.has_value() != own.evensOutVolume);
  if (changed) {
    spare_ = source.block;
    if (source.gate) {
      NoiseGate gate = *source.gate;
      gate.process(spare_.data(), frames);
    }
    if (source.leveler) {
      Leveler leveler = *source.leveler;
      leveler.process(spare_.data(), frames);
    }
  }
  source.isNew = false;

  if (own.cutsBackgroundNoise) {
    if (!source.gate) source.gate.emplace();
    source.gate->process(source.block.data(), frames);
  } else {
    source.gate.reset();
  }
  if (own.evensOutVolume) {
    if (!source.leveler) source.leveler.emplace();
    source.leveler->process(source.block.data(), frames);
  } else {
    source.leveler.reset();
  }

  if (changed) {
    for (int i = 0; i < frames; ++i) {
      const float share = static_cast<float>(i + 1) / frames;
      for (int channel = 0; channel < 2; ++channel) {
        const auto s = static_cast<std::size_t>(2 * i + channel);
        source.block[s] = spare_[s] + (source.block[s] - spare_[s]) * share;
      }
    }
  }

  // Negative delays are served by the read-ahead.
  source.delay.process(source.block.data(), std::clamp(own.delayMs, 0, 1000) * 48);
}

void Mixer::aim(MixSource& source, float want, const StreamBase::MixPlan& plan,
                std::int64_t frame) {
  const Fader& fader = source.fader;
  const float heading = fader.waiting  ? fader.waiting->to
                        : fader.moving ? fader.moving->to
                                       : fader.gain;
  if (want == heading) return;
  std::int64_t start = frame;
  std::int64_t length = frames;
  if (plan.ramp) {
    const double rampStart = plan.ramp->start.seconds();
    if (std::isfinite(rampStart) && std::isfinite(plan.ramp->seconds)) {
      // The move follows the plan's ramp on the mix's time line, for what is left of it.
      const std::int64_t begins = framesOf(rampStart - *epoch_);
      const std::int64_t ends = begins + framesOf(plan.ramp->seconds);
      start = std::max(frame, begins);
      length = std::max<std::int64_t>(ends - start, frames);
    }
  }
  source.fader.waiting = Fader::Move{fader.gain, want, start, length};
}

void Mixer::add(MixSource& source, std::int64_t frame, bool intoListen) {
  const std::optional<float> steady = source.fader.gains(frame, gains_.data());
  const AudioBlock::Samples& samples = source.block;
  if (!steady) {
    for (std::size_t i = 0; i < frames; ++i) {
      for (std::size_t s = 2 * i; s < 2 * i + 2; ++s) {
        const float sample = samples[s] * gains_[i];
        mix_[s] += sample;
        if (intoListen) listenMix_[s] += sample;
      }
    }
  } else if (*steady != 0) {
    const float gain = *steady;
    for (std::size_t s = 0; s < samples.size(); ++s) mix_[s] += samples[s] * gain;
    if (intoListen) {
      for (std::size_t s = 0; s < samples.size(); ++s) listenMix_[s] += samples[s] * gain;
    }
  }
}

void Mixer::applyMaster(float wanted) {
  if (wanted != master_) {
    // A change ramps linearly over the block, reaching the new gain at its last frame.
    for (int i = 0; i < frames; ++i) {
      const float gain = master_ + (wanted - master_) * static_cast<float>(i + 1) / frames;
      mix_[2 * static_cast<std::size_t>(i)] *= gain;
      mix_[2 * static_cast<std::size_t>(i) + 1] *= gain;
    }
    master_ = wanted;
  } else if (master_ != 1) {
    scale(mix_, master_);
  }
}

// What the operator hears. The volume is capped by the control side and every listen block
// leaves clipped to -1...+1 (the program at volume 1 is already under the limiter's ceiling),
// so a raised volume cannot send more than full scale to the operator's headphones.
AudioBlock Mixer::listenBlock(const MixSetup& setup, const Platform::MediaTime& time,
                              const AudioBlock& program) {
  const float volume = setup.listenVolume;
  if (setup.listen.without() != nullptr) {
    // The new master without its ramp, and no limiter.
    AudioBlock listen(listenMix_, time);
    scale(listen.samples, master_ * volume);
    clip(listen.samples);
    return listen;
  }
  if (setup.listen.input() != nullptr) {
    if (!setup.listened) return AudioBlock::silence(time);
    AudioBlock listen(setup.listened->block, time);
    clip(listen.samples);
    if (volume != 1) {
      scale(listen.samples, volume);
      clip(listen.samples);
    }
    return listen;
  }
  if (volume == 1) return program;
  AudioBlock listen = program;
  scale(listen.samples, volume);
  clip(listen.samples);
  return listen;
}

}  // namespace SoundKit
