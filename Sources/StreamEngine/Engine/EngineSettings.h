#pragma once

#include <string>

#include "RenderKit/Rendering/RendererSettings.h"
#include "StreamBase/CanvasSize.h"
#include "StreamEngine/Engine/InputTap.h"

namespace StreamEngine {

// What a studio chooses about its engine before building it; every member has a default.
struct EngineSettings {
  // The program picture's size.
  StreamBase::CanvasSize canvas = StreamBase::CanvasSize::hd;
  RenderKit::RendererSettings render;
  // The picture-look measure and the black-picture test the input tap applies at most once a
  // second per input; none measures nothing.
  InputTap::Look look;
  InputTap::Black black;
  // The sound server the listen device plays through ("unix:/run/…/native"); empty for the
  // session's own.
  std::string soundServer;
};

}  // namespace StreamEngine
