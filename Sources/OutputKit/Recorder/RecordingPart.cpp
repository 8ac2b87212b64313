/*
 * Lets a `PartWriter` be driven through the `RecordingPart` interface. The factory makes the
 * writer first and then wraps it; from then on each call is forwarded unchanged, so all state,
 * failures included, lives in the writer.
 */
#include "OutputKit/Recorder/RecordingPart.h"

#include <utility>

namespace OutputKit {

namespace {

class WrittenPart final : public RecordingPart {
 public:
  // Becomes the writer's only owner. The pointer must not be null, since the methods use it
  // without a check.
  explicit WrittenPart(std::unique_ptr<PartWriter> writer) : writer_(std::move(writer)) {}

  void append(const StreamBase::VideoFrame& frame) override { writer_->append(frame); }
  void append(std::span<const float> samples, const Platform::MediaTime& at) override {
    writer_->append(samples, at);
  }
  void finish(PartWriter::Completion completion) override {
    writer_->finish(std::move(completion));
  }
  std::optional<Platform::Failure> failure() const override { return writer_->failure(); }

  const std::filesystem::path& url() const override { return writer_->url(); }
  const Platform::MediaTime& start() const override { return writer_->start(); }
  const std::optional<Platform::MediaTime>& end() const override { return writer_->end(); }
  void setEnd(const Platform::MediaTime& end) override { writer_->setEnd(end); }
  int droppedPictures() const override { return writer_->droppedPictures(); }
  int lateSound() const override { return writer_->lateSound(); }
  double seconds() const override { return writer_->seconds(); }

 private:
  std::unique_ptr<PartWriter> writer_;
};

}  // namespace

MakePart writtenParts() {
  return [](const std::filesystem::path& url, PartWriter::Size size,
            const Platform::MediaTime& start, const PartWriter::Settings& settings)
             -> Platform::Expected<std::unique_ptr<RecordingPart>> {
    auto writer = PartWriter::make(url, size, start, settings);
    // A writer that could not be made passes its error on and leaves no part, so a `WrittenPart`
    // is built only around one that was.
    if (!writer) return Platform::failed(writer.error());
    return std::make_unique<WrittenPart>(std::move(*writer));
  };
}

}  // namespace OutputKit
