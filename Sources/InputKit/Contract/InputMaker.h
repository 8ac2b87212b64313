#pragma once

#include <memory>
#include <optional>

#include "InputKit/Contract/Input.h"
#include "InputKit/Contract/InputConfig.h"
#include "InputKit/Contract/InputRole.h"
#include "StreamBase/InputKey.h"
#include "StreamBase/SourceID.h"

namespace InputKit {

// Builds the running inputs for the runtime. A maker that overrides only the first `make`
// writes `using InputMaker::make;` to keep the role-taking one in view.
class InputMaker {
 public:
  virtual ~InputMaker() = default;

  virtual std::shared_ptr<Input> make(const StreamBase::InputKey& key,
                                      const InputConfig& config) = 0;
  // By default the role plays no part.
  virtual std::shared_ptr<Input> make(const StreamBase::InputKey& key, const InputConfig& config,
                                      InputRole role) {
    (void)role;
    return make(key, config);
  }
  // Names the web page source whose sound is heard on this computer, none for none.
  virtual void hearPageHere(const std::optional<StreamBase::SourceID>& source) { (void)source; }
};

}  // namespace InputKit
