#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>

#include "OutputKit/Recorder/PartWriter.h"
#include "Platform/Base/Failure.h"
#include "Platform/Time/MediaTime.h"
#include "StreamBase/VideoFrame.h"

namespace OutputKit {

// One part of a recording as the recorder drives it: what a `PartWriter` offers, behind an
// interface so that tests can script a part's failures. Called from the recorder's queue only.
class RecordingPart {
 public:
  virtual ~RecordingPart() = default;

  virtual void append(const StreamBase::VideoFrame& frame) = 0;
  virtual void append(std::span<const float> samples, const Platform::MediaTime& at) = 0;
  virtual void finish(PartWriter::Completion completion) = 0;
  virtual std::optional<Platform::Failure> failure() const = 0;

  virtual const std::filesystem::path& url() const = 0;
  virtual const Platform::MediaTime& start() const = 0;
  virtual const std::optional<Platform::MediaTime>& end() const = 0;
  virtual void setEnd(const Platform::MediaTime& end) = 0;
  virtual int droppedPictures() const = 0;
  virtual int lateSound() const = 0;
  virtual double seconds() const = 0;
};

// Makes the part of a file, whose first picture has that size and comes at `start`.
using MakePart = std::function<Platform::Expected<std::unique_ptr<RecordingPart>>(
    const std::filesystem::path& url, PartWriter::Size size, const Platform::MediaTime& start,
    const PartWriter::Settings& settings)>;

// Parts written by `PartWriter`.
MakePart writtenParts();

}  // namespace OutputKit
