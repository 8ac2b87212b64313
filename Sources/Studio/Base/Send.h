#pragma once

#include <functional>
#include <optional>
#include <string>

#include "SceneCore/Program/ProgramOperation.h"
#include "SceneCore/Scene/Editing/Refusal.h"

namespace Studio {

// The studio's one way to change the program: performs the operation on the program
// controller, makes the refusal's sentence the studio's one-line message (or clears the message
// when it was performed) and answers the refusal. A studio object that changes the program gets
// it from the studio root and never talks to the controller otherwise (pointer presses on the
// placement canvas excepted, whose refusals nobody is shown).
using Send = std::function<std::optional<SceneCore::Refusal>(const SceneCore::ProgramOperation&)>;

// Sets the studio's one-line message; none clears it.
using Say = std::function<void(std::optional<std::string>)>;

// The program operation that carries one scene edit.
inline SceneCore::ProgramOperation sceneEdit(SceneCore::SceneOperation operation) {
  return {SceneCore::ProgramOperation::SceneCase{std::move(operation)}};
}

}  // namespace Studio
