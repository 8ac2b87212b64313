#pragma once

namespace InputKit {

// An opened NDI receiver, as the runtime hands it to an input: the bridge's handle of it.
// Letting go of it does not close the receiver; the input closes it when its receive thread
// ends.
class NDIReceiving {
 public:
  virtual ~NDIReceiving() = default;
  virtual void* handle() const = 0;
};

// The receiver of a bridge handle.
class NDIReceiver final : public NDIReceiving {
 public:
  explicit NDIReceiver(void* handle) : handle_(handle) {}
  void* handle() const override { return handle_; }

 private:
  void* handle_;
};

}  // namespace InputKit
