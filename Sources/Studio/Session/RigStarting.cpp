/*
 * Works out the values the engine starts with: its render settings and picture checks, its canvas
 * and its sound. The canvas comes from an unfinished service where there is one, and the sound
 * from the input list.
 */
#include "Studio/Session/RigStarting.h"

#include "HealthWatch/Detectors/FrozenPicture.h"
#include "HealthWatch/Detectors/PictureBlack.h"
#include "OutputKit/Stream/OutputSize.h"
#include "StreamEngine/Runner/ServiceRunner.h"
#include "SupportKit/CrashJournal.h"

namespace Studio {

StreamEngine::EngineSettings RigStarting::engine(StreamBase::CanvasSize canvas) {
  StreamEngine::EngineSettings settings;
  settings.canvas = canvas;
  settings.render = RenderKit::RendererSettings{};
  settings.look = [](const Platform::PixelBuffer& picture) {
    return HealthWatch::FrozenPicture::signature(picture);
  };
  settings.black = [](const Platform::PixelBuffer& picture) {
    return HealthWatch::PictureBlack::isBlack(picture);
  };
  return settings;
}

StreamBase::CanvasSize RigStarting::canvas(const std::filesystem::path& journal,
                                           StreamBase::CanvasSize canvas, Platform::Date now) {
  // This journal object only reads; the runner keeps its own for the service.
  const SupportKit::CrashJournal reading(journal, StreamEngine::ServiceRunner::journalHeartbeat);
  const auto entry = reading.unfinished(journalYoungerThan, now);
  // A journal entry may lack a size; the caller's canvas then stands.
  if (!entry || !entry->canvas) return canvas;
  const std::optional<OutputKit::OutputSize> size =
      OutputKit::OutputSize::fromRawValue(*entry->canvas);
  // A stored value that matches no output size also falls back to the caller's canvas, so the
  // engine never starts at an unlisted size taken from the journal.
  return size ? size->size() : canvas;
}

SoundKit::SoundSettings RigStarting::sound(const SavedInputs::List& inputs) {
  SoundKit::SoundSettings settings{StreamBase::Gain::unity, {}};
  for (const SavedInput& input : inputs) {
    // Other kinds of input get no entry, so a list of cameras alone leaves just the unity master.
    if (input.kind != SavedInput::Kind::sound) continue;
    settings.sources.insert_or_assign(StreamBase::SourceID(input.id),
                                      SoundKit::SoundSettings::Source(0, false, false, true));
  }
  return settings;
}

}  // namespace Studio
