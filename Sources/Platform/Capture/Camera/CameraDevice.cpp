/*
 * Drives a V4L2 capture node through the injected `V4l2Calls`, from listing its formats to
 * streaming its pictures. `open` checks that the node can capture and stream; the format and frame
 * duration are then set, and `picture` reads back what the driver settled on. `start` maps and
 * queues buffers, `next` lends out the newest filled one and `release` queues it again. The vector
 * of mapped buffers is shared by these steps, and its positions match the driver's buffer indexes.
 * `stop` undoes `start`, and the destructor runs it before closing the descriptor.
 */
#include "Platform/Capture/Camera/CameraDevice.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>

#include "Platform/Capture/Camera/Colorimetry.h"
#include "Platform/Time/HostClock.h"

namespace Platform {

namespace {

// `formats` skips a code that is not in this list, and `picture` refuses it.
constexpr std::array<std::uint32_t, 6> taken = {V4L2_PIX_FMT_NV12,  V4L2_PIX_FMT_YUYV,
                                                V4L2_PIX_FMT_UYVY,  V4L2_PIX_FMT_YUV420,
                                                V4L2_PIX_FMT_MJPEG, V4L2_PIX_FMT_JPEG};

// The sizes offered from a range of sizes: the common ones inside it on its steps, and its
// largest.
constexpr std::array<std::pair<std::uint32_t, std::uint32_t>, 6> commonSizes = {
    {{3840, 2160}, {2560, 1440}, {1920, 1080}, {1280, 720}, {960, 540}, {640, 480}}};

// Zero sides and sides above 8192 are refused, which bounds the size arithmetic done later with
// these numbers.
bool sensible(std::uint32_t width, std::uint32_t height) {
  return width > 0 && height > 0 && width <= CameraDevice::longestSide &&
         height <= CameraDevice::longestSide;
}

// Steps count from `least`, not from zero. With a range of 120 to 1080 in steps of 16, 540 is
// refused because 420 leaves a remainder of 4, while 1080 passes because 960 leaves none. A step
// of 0 would divide by zero, so it means that any value in the range will do.
bool onSteps(std::uint32_t value, std::uint32_t least, std::uint32_t most, std::uint32_t step) {
  if (value < least || value > most) return false;
  return step == 0 || (value - least) % step == 0;
}

// V4L2 wants unused and reserved fields zeroed. `memset` reaches the whole record, including the
// larger members of its unions, which brace initialization need not clear.
template <class Record>
Record cleared() {
  Record record;
  std::memset(&record, 0, sizeof record);
  return record;
}

// A driver's timestamp is used only when it is flagged as monotonic; otherwise the moment of
// taking the picture stands in. A stamp of 2 s and 500 µs becomes 2,000,500,000 ns.
MediaTime timeOf(const v4l2_buffer& buffer) {
  if ((buffer.flags & V4L2_BUF_FLAG_TIMESTAMP_MASK) != V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC) {
    return HostClock::now();
  }
  const std::int64_t nanoseconds =
      static_cast<std::int64_t>(buffer.timestamp.tv_sec) * 1'000'000'000 +
      static_cast<std::int64_t>(buffer.timestamp.tv_usec) * 1000;
  return MediaTime::make(nanoseconds, MediaTime::nanosecondTimescale);
}

}  // namespace

bool CameraDevice::isTaken(std::uint32_t fourCC) {
  return std::find(taken.begin(), taken.end(), fourCC) != taken.end();
}

Expected<std::unique_ptr<CameraDevice>> CameraDevice::open(std::shared_ptr<V4l2Calls> calls,
                                                           const std::string& path) {
  int fd = -1;
  if (const int error = calls->open(path, fd); error != 0) {
    return failedWithSystemError(error, path + " could not be opened.");
  }
  // The device owns the descriptor from here on, so the early returns below close it through the
  // destructor. `calls` has been moved from and must be reached through the device.
  std::unique_ptr<CameraDevice> device(new CameraDevice(std::move(calls), fd));
  auto capability = cleared<v4l2_capability>();
  if (const int error = device->calls_->ioctl(fd, VIDIOC_QUERYCAP, &capability); error != 0) {
    return failedWithSystemError(error, path + " is not a capture device.");
  }
  // `capabilities` describes the whole physical device, which may have several nodes.
  // `device_caps` describes just this node, but is filled in only when the flag says so.
  const std::uint32_t caps = (capability.capabilities & V4L2_CAP_DEVICE_CAPS) != 0
                                 ? capability.device_caps
                                 : capability.capabilities;
  if ((caps & V4L2_CAP_VIDEO_CAPTURE) == 0 || (caps & V4L2_CAP_STREAMING) == 0) {
    return failedWithSystemError(ENOTTY, path + " is not a capture device.");
  }
  return device;
}

CameraDevice::~CameraDevice() {
  // Stopping needs the descriptor for its ioctls, so it has to come before the close.
  stop();
  calls_->close(fd_);
}

std::vector<CaptureFormat> CameraDevice::formats() {
  std::vector<CaptureFormat> listed;
  for (std::uint32_t index = 0; index < mostFormats; ++index) {
    auto description = cleared<v4l2_fmtdesc>();
    description.index = index;
    description.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    // Drivers end a listing with an error, so an error here is the normal way out; the bound
    // covers a driver that keeps answering.
    if (calls_->ioctl(fd_, VIDIOC_ENUM_FMT, &description) != 0) break;
    if (!isTaken(description.pixelformat)) continue;
    for (const auto& [width, height] : sizes(description.pixelformat)) {
      CaptureFormat format;
      format.fourCC = description.pixelformat;
      format.width = width;
      format.height = height;
      format.rates = rates(description.pixelformat, width, height);
      format.isInterlaced = isInterlaced(description.pixelformat, width, height);
      listed.push_back(std::move(format));
    }
  }
  return listed;
}

// Returns discrete sizes in the driver's order, or a selection from a range. An error on the first
// index gives an empty list, and `formats` then lists nothing for that pixel format.
std::vector<std::pair<std::uint32_t, std::uint32_t>> CameraDevice::sizes(std::uint32_t fourCC) {
  std::vector<std::pair<std::uint32_t, std::uint32_t>> listed;
  for (std::uint32_t index = 0; index < mostSizes; ++index) {
    auto size = cleared<v4l2_frmsizeenum>();
    size.index = index;
    size.pixel_format = fourCC;
    if (calls_->ioctl(fd_, VIDIOC_ENUM_FRAMESIZES, &size) != 0) break;
    if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      if (sensible(size.discrete.width, size.discrete.height)) {
        listed.emplace_back(size.discrete.width, size.discrete.height);
      }
      continue;
    }
    // A range is its only entry: its largest size, then the common ones inside it.
    const v4l2_frmsize_stepwise& range = size.stepwise;
    if (sensible(range.max_width, range.max_height)) {
      listed.emplace_back(range.max_width, range.max_height);
    }
    for (const auto& [width, height] : commonSizes) {
      // The largest size was dealt with above, so it is skipped here to avoid a duplicate. A range
      // whose maximum exceeds 8192 still offers the common sizes that fit its steps.
      if ((width != range.max_width || height != range.max_height) &&
          onSteps(width, range.min_width, range.max_width, range.step_width) &&
          onSteps(height, range.min_height, range.max_height, range.step_height)) {
        listed.emplace_back(width, height);
      }
    }
    break;
  }
  return listed;
}

std::vector<CaptureFormat::Rates> CameraDevice::rates(std::uint32_t fourCC, std::uint32_t width,
                                                      std::uint32_t height) {
  std::vector<CaptureFormat::Rates> listed;
  // V4L2 gives the time between pictures, so the rate is its inverse: an interval of 1/30 s is 30
  // per second, and 1001/30000 s is about 29.97. Callers check for zero terms first.
  const auto rateOf = [](const v4l2_fract& interval) {
    return static_cast<double>(interval.denominator) / interval.numerator;
  };
  for (std::uint32_t index = 0; index < mostIntervals; ++index) {
    auto interval = cleared<v4l2_frmivalenum>();
    interval.index = index;
    interval.pixel_format = fourCC;
    interval.width = width;
    interval.height = height;
    if (calls_->ioctl(fd_, VIDIOC_ENUM_FRAMEINTERVALS, &interval) != 0) break;
    if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
      const v4l2_fract& each = interval.discrete;
      if (each.numerator != 0 && each.denominator != 0) {
        // A discrete interval is a range whose slowest and fastest rates are equal.
        listed.push_back({rateOf(each), rateOf(each)});
      }
      continue;
    }
    // A range is its only entry: the longest interval is the slowest rate.
    const v4l2_fract& shortest = interval.stepwise.min;
    const v4l2_fract& longest = interval.stepwise.max;
    if (shortest.numerator != 0 && shortest.denominator != 0 && longest.numerator != 0 &&
        longest.denominator != 0) {
      // Sorting the two rates keeps the slower one first even if the driver has swapped its
      // limits.
      listed.push_back({std::min(rateOf(longest), rateOf(shortest)),
                        std::max(rateOf(longest), rateOf(shortest))});
    }
    break;
  }
  return listed;
}

// `VIDIOC_TRY_FMT` negotiates without changing the device, so listing formats leaves the current
// setting alone. The field order is left open for the driver to choose; a failed try, or an answer
// that is still open, counts as not interlaced.
bool CameraDevice::isInterlaced(std::uint32_t fourCC, std::uint32_t width, std::uint32_t height) {
  auto tried = cleared<v4l2_format>();
  tried.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  tried.fmt.pix.width = width;
  tried.fmt.pix.height = height;
  tried.fmt.pix.pixelformat = fourCC;
  tried.fmt.pix.field = V4L2_FIELD_ANY;
  if (calls_->ioctl(fd_, VIDIOC_TRY_FMT, &tried) != 0) return false;
  return tried.fmt.pix.field != V4L2_FIELD_NONE && tried.fmt.pix.field != V4L2_FIELD_ANY;
}

// A driver may adjust the size or pixel format and still report success, so the result has to be
// read back with `picture`.
int CameraDevice::setFormat(const CaptureFormat& format) {
  auto chosen = cleared<v4l2_format>();
  chosen.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  chosen.fmt.pix.width = format.width;
  chosen.fmt.pix.height = format.height;
  chosen.fmt.pix.pixelformat = format.fourCC;
  chosen.fmt.pix.field = format.isInterlaced ? V4L2_FIELD_ANY : V4L2_FIELD_NONE;
  return calls_->ioctl(fd_, VIDIOC_S_FMT, &chosen);
}

int CameraDevice::setFrameDuration(std::int64_t numerator, std::int32_t denominator) {
  // The driver's fields are 32 bits wide; without this check a larger numerator would be cut short
  // by the cast. A duration of 1/30 s is passed as 1 and 30.
  if (numerator <= 0 || denominator <= 0 || numerator > UINT32_MAX) return EINVAL;
  auto parameters = cleared<v4l2_streamparm>();
  parameters.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  parameters.parm.capture.timeperframe.numerator = static_cast<std::uint32_t>(numerator);
  parameters.parm.capture.timeperframe.denominator = static_cast<std::uint32_t>(denominator);
  return calls_->ioctl(fd_, VIDIOC_S_PARM, &parameters);
}

Expected<CameraDevice::Picture> CameraDevice::picture() {
  auto current = cleared<v4l2_format>();
  current.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (const int error = calls_->ioctl(fd_, VIDIOC_G_FMT, &current); error != 0) {
    return failedWithSystemError(error, "The camera's picture format could not be read.");
  }
  const v4l2_pix_format& pix = current.fmt.pix;
  // The driver's answer is checked again here because the size and code decide how the picture's
  // bytes are read later.
  if (!sensible(pix.width, pix.height) || !isTaken(pix.pixelformat)) {
    return failedWithSystemError(EINVAL, "The camera is set to a picture it cannot give.");
  }
  Picture picture;
  picture.fourCC = pix.pixelformat;
  picture.width = pix.width;
  picture.height = pix.height;
  picture.bytesPerLine = pix.bytesperline;
  const Colorimetry colorimetry = Colorimetry::of(pix.pixelformat, pix.colorspace, pix.ycbcr_enc,
                                                  pix.quantization, pix.xfer_func);
  picture.tags = colorimetry.tags;
  picture.fullRange = colorimetry.fullRange;
  return picture;
}

Expected<void> CameraDevice::start() {
  // A second start while streaming succeeds without touching the buffers, which may be in use.
  if (streaming_) return {};
  auto request = cleared<v4l2_requestbuffers>();
  request.count = bufferCount;
  request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  request.memory = V4L2_MEMORY_MMAP;
  if (const int error = calls_->ioctl(fd_, VIDIOC_REQBUFS, &request); error != 0) {
    return failedWithSystemError(error, "The camera gave no picture buffers.");
  }
  // The driver overwrites `count` with the number it granted, which may be less or more than the 4
  // asked for.
  if (request.count == 0 || request.count > mostBuffers) {
    return failedWithSystemError(ENOMEM, "The camera gave no picture buffers.");
  }
  for (std::uint32_t index = 0; index < request.count; ++index) {
    auto buffer = cleared<v4l2_buffer>();
    buffer.index = index;
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    int error = calls_->ioctl(fd_, VIDIOC_QUERYBUF, &buffer);
    void* address = nullptr;
    // Each step runs only if those before it succeeded, so `error` holds the first failure. An
    // empty buffer is refused because a zero-length mapping is invalid.
    if (error == 0) error = buffer.length == 0 ? EINVAL : 0;
    if (error == 0) error = calls_->mmap(fd_, buffer.length, buffer.m.offset, address);
    // Recorded before queuing, so that `unmap` also covers this buffer if queuing fails. Pushing
    // in index order makes the position in `buffers_` equal to the driver's index, which `next`
    // relies on.
    if (error == 0) buffers_.push_back({address, buffer.length});
    if (error == 0) error = calls_->ioctl(fd_, VIDIOC_QBUF, &buffer);
    if (error != 0) {
      unmap();
      return failedWithSystemError(error, "The camera's picture buffers could not be used.");
    }
  }
  int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  if (const int error = calls_->ioctl(fd_, VIDIOC_STREAMON, &type); error != 0) {
    // `streaming_` is still false here, so only the mappings and the driver's buffers need
    // undoing.
    unmap();
    return failedWithSystemError(error, "The camera did not start.");
  }
  streaming_ = true;
  return {};
}

Expected<std::optional<CameraDevice::Frame>> CameraDevice::next(int milliseconds) {
  bool ready = false;
  if (const int error = calls_->poll(fd_, milliseconds, ready); error != 0) {
    return failedWithSystemError(error, "The camera stopped.");
  }
  if (!ready) return std::optional<Frame>();
  std::optional<v4l2_buffer> newest;
  // Each buffer can be taken once before it is given back; one more try finds the queue empty.
  for (std::size_t tries = 0; tries <= buffers_.size(); ++tries) {
    auto buffer = cleared<v4l2_buffer>();
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    const int error = calls_->ioctl(fd_, VIDIOC_DQBUF, &buffer);
    if (error == EAGAIN) break;
    if (error != 0) return failedWithSystemError(error, "The camera stopped.");
    // The index comes from the driver and selects an element of `buffers_` below, so it must be in
    // range.
    if (buffer.index >= buffers_.size()) return failedWithSystemError(EIO, "The camera stopped.");
    // An older picture goes straight back to the driver, so a slow caller gets the latest picture
    // rather than a growing delay. With three pictures waiting, the first two are requeued and the
    // third is kept.
    if (newest) calls_->ioctl(fd_, VIDIOC_QBUF, &*newest);
    newest = buffer;
  }
  if (!newest) return std::optional<Frame>();
  const Mapped& mapped = buffers_[newest->index];
  const bool usable = (newest->flags & V4L2_BUF_FLAG_ERROR) == 0 && newest->bytesused > 0 &&
                      newest->bytesused <= mapped.length;
  // A damaged, empty or oversized picture is requeued at once, since the caller gets no frame to
  // release and the driver would otherwise be one buffer short.
  if (!usable) {
    calls_->ioctl(fd_, VIDIOC_QBUF, &*newest);
    return std::optional<Frame>();
  }
  // The bytes are not copied: they point into the mapping, and the driver leaves them alone until
  // `release` queues this index again. `stop` ends their validity too.
  return Frame{{static_cast<const std::uint8_t*>(mapped.address), newest->bytesused},
               timeOf(*newest),
               newest->index};
}

void CameraDevice::release(const Frame& frame) {
  auto buffer = cleared<v4l2_buffer>();
  buffer.index = frame.index;
  buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  buffer.memory = V4L2_MEMORY_MMAP;
  calls_->ioctl(fd_, VIDIOC_QBUF, &buffer);
}

// The stream is turned off before unmapping, so the driver is no longer filling the buffers when
// their mappings go.
void CameraDevice::stop() {
  if (streaming_) {
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    calls_->ioctl(fd_, VIDIOC_STREAMOFF, &type);
    streaming_ = false;
  }
  unmap();
}

void CameraDevice::unmap() {
  for (const Mapped& mapped : buffers_) calls_->munmap(mapped.address, mapped.length);
  if (!buffers_.empty()) {
    auto request = cleared<v4l2_requestbuffers>();
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // The count is still 0 from clearing, which asks the driver to free its buffers. This follows
    // the `munmap` calls because a driver may refuse while buffers are mapped.
    calls_->ioctl(fd_, VIDIOC_REQBUFS, &request);
  }
  buffers_.clear();
}

}  // namespace Platform
