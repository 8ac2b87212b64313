#pragma once

#include <filesystem>

#include "Platform/Time/Date.h"
#include "SoundKit/Chain/SoundSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamEngine/Engine/EngineSettings.h"
#include "Studio/Inputs/SavedInputs.h"

namespace Studio {

// What the studio root decides before it builds the engine. Pure but for the journal's read.
struct RigStarting {
  // Interrupted services older than this are not carried on, so their size is not taken.
  static constexpr double journalYoungerThan = 604'800;

  // The renderer's standard settings at the canvas, with the health watch's picture-look
  // measure and black-picture test.
  static StreamEngine::EngineSettings engine(StreamBase::CanvasSize canvas);

  // The picture size of the service the carry-on journal holds unfinished, when it is younger
  // than a week and its size is one of the output sizes; otherwise `canvas`. An interrupted
  // service so carries on at the size it had.
  static StreamBase::CanvasSize canvas(const std::filesystem::path& journal,
                                       StreamBase::CanvasSize canvas, Platform::Date now);

  // The sound settings of a church that saved none: unity master, and each sound input with
  // no delay, no noise cut, no evening out, and marked as one viewers must hear.
  static SoundKit::SoundSettings sound(const SavedInputs::List& inputs);
};

}  // namespace Studio
