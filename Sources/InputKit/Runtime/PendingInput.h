#pragma once

#include <memory>
#include <string>

#include "InputKit/Contract/Input.h"

namespace InputKit {

// The input of a kind of source this version cannot show yet: started, it tells `failed` with
// "<name> cannot be shown: this version does not take <kind> sources yet." (<kind> "web page")
// and delivers nothing. Its traits are those of its kind.
class PendingInput final : public Input {
 public:
  PendingInput(const StreamBase::InputKey& key, StreamBase::InputTraits traits,
               const std::string& name, const std::string& kind);

  const StreamBase::InputKey& key() const override { return key_; }
  StreamBase::InputTraits traits() const override { return traits_; }
  void start(std::shared_ptr<StreamBase::InputSink> sink, Done done) override;
  void stop(Done done) override;

  const std::string& sentence() const { return sentence_; }

 private:
  const StreamBase::InputKey key_;
  const StreamBase::InputTraits traits_;
  const std::string sentence_;
};

}  // namespace InputKit
