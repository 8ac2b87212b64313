/*
 * Reports its failure within the call to start and keeps no hold on the sink, which leaves stop
 * nothing to undo.
 */
#include "InputKit/Runtime/PendingInput.h"

#include <utility>

namespace InputKit {

PendingInput::PendingInput(const StreamBase::InputKey& key, StreamBase::InputTraits traits,
                           const std::string& name, const std::string& kind)
    : key_(key),
      traits_(traits),
      sentence_(name + " cannot be shown: this version does not take " + kind + " sources yet.") {}

void PendingInput::start(std::shared_ptr<StreamBase::InputSink> sink, Done done) {
  sink->health(StreamBase::InputHealth::starting(), key_);
  sink->health(StreamBase::InputHealth::failed(sentence_), key_);
  // Called although the input failed: done marks the end of starting, and work waiting for it
  // would otherwise never go on.
  done();
}

void PendingInput::stop(Done done) { done(); }

}  // namespace InputKit
