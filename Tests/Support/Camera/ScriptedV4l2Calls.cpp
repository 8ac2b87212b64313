/*
 * Plays the part of V4L2 devices in memory, with tests scripting them by path while the code under
 * test drives them through descriptors. Both sides meet in the devices_ map under one mutex, and
 * arrived_ wakes threads waiting for a frame, an unplugging or a recorded call. A picture goes
 * from deliver into the device's frame queue, and VIDIOC_DQBUF copies it into a buffer that
 * REQBUFS made and mmap exposed. Before a frame can be dequeued, the caller must have requested
 * buffers, queued one and started streaming. Calls that can fail return 0 or an errno value
 * directly.
 */
#include "Support/Camera/ScriptedV4l2Calls.h"

#include <linux/videodev2.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>

namespace TestSupport {

namespace {

// Takes the lowest byte first, so 0x56595559 becomes "YUYV".
std::string codeText(std::uint32_t code) {
  std::string text;
  for (int shift = 0; shift < 32; shift += 8) text += static_cast<char>((code >> shift) & 0xFF);
  return text;
}

}  // namespace

// Adding a path again replaces its camera but keeps its queued frames, refusals and recorded
// calls.
void ScriptedV4l2Calls::add(const std::string& path, Camera camera) {
  std::lock_guard lock(mutex_);
  Device& device = devices_[path];
  device.camera = std::move(camera);
  // The first size of the first format becomes the current one, so G_FMT and REQBUFS have
  // something to work from before any S_FMT.
  if (!device.camera.formats.empty() && !device.camera.formats[0].sizes.empty()) {
    device.fourCC = device.camera.formats[0].fourCC;
    device.width = device.camera.formats[0].sizes[0].width;
    device.height = device.camera.formats[0].sizes[0].height;
  }
}

// Frames queue up in order, even before the device is opened or streaming. The lock is dropped
// before notifying so that a woken poll can take it at once.
void ScriptedV4l2Calls::deliver(const std::string& path, Frame frame) {
  {
    std::lock_guard lock(mutex_);
    devices_[path].frames.push_back(std::move(frame));
  }
  arrived_.notify_all();
}

// A second refusal of the same request replaces the first, its remaining count included.
void ScriptedV4l2Calls::refuse(const std::string& path, unsigned long request, int error,
                               std::optional<int> times) {
  std::lock_guard lock(mutex_);
  devices_[path].refusals[request] = {error, times};
}

// Nothing clears the flag again. The notification ends a poll in progress early, with ENODEV.
void ScriptedV4l2Calls::unplug(const std::string& path) {
  {
    std::lock_guard lock(mutex_);
    devices_[path].unplugged = true;
  }
  arrived_.notify_all();
}

// Returns a copy, so the caller can inspect it while other threads go on recording. An unknown
// path gives an empty list and, thanks to find, adds no device.
std::vector<std::string> ScriptedV4l2Calls::calls(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = devices_.find(path);
  return found == devices_.end() ? std::vector<std::string>{} : found->second.calls;
}

std::size_t ScriptedV4l2Calls::ioctlCount(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = devices_.find(path);
  return found == devices_.end() ? 0 : found->second.ioctls;
}

// The predicate searches the whole record, so a call made before the wait began satisfies it
// immediately.
bool ScriptedV4l2Calls::waitForCall(const std::string& path, const std::string& call) const {
  std::unique_lock lock(mutex_);
  return arrived_.wait_for(lock, std::chrono::seconds(10), [&] {
    const auto found = devices_.find(path);
    return found != devices_.end() &&
           std::find(found->second.calls.begin(), found->second.calls.end(), call) !=
               found->second.calls.end();
  });
}

bool ScriptedV4l2Calls::isOpen(const std::string& path) const {
  std::lock_guard lock(mutex_);
  const auto found = devices_.find(path);
  return found != devices_.end() && found->second.openCount > 0;
}

// Descriptors count up and are not reused, so a closed one is answered with EBADF even after the
// device is opened again. One device may be open several times, which is why openCount is a
// number.
int ScriptedV4l2Calls::open(const std::string& path, int& fd) {
  std::lock_guard lock(mutex_);
  const auto found = devices_.find(path);
  if (found == devices_.end() || found->second.unplugged) return ENOENT;
  fd = nextFD_++;
  open_[fd] = path;
  ++found->second.openCount;
  found->second.calls.push_back("open");
  return 0;
}

// The caller must hold mutex_. The pointer stays valid even while poll's wait releases the lock,
// because devices are not erased and a std::map does not move its elements.
ScriptedV4l2Calls::Device* ScriptedV4l2Calls::deviceOf(int fd) {
  const auto found = open_.find(fd);
  return found == open_.end() ? nullptr : &devices_[found->second];
}

int ScriptedV4l2Calls::ioctl(int fd, unsigned long request, void* argument) {
  std::lock_guard lock(mutex_);
  Device* device = deviceOf(fd);
  if (device == nullptr) return EBADF;
  // Counted before the checks below, so refused requests and those on an unplugged device are
  // included, while those on an unknown descriptor are not.
  ++device->ioctls;
  if (device->unplugged) return ENODEV;
  if (const auto refusal = device->refusals.find(request); refusal != device->refusals.end()) {
    auto& [error, times] = refusal->second;
    // Copied out first, because erasing the entry would leave the reference dangling. With times
    // at 2, the first refusal leaves 1, the second reaches 0 and erases the entry, and the third
    // request gets a normal answer.
    const int refused = error;
    if (times && --*times <= 0) device->refusals.erase(refusal);
    if (request == VIDIOC_S_FMT) device->calls.push_back("S_FMT refused");
    return refused;
  }
  return answer(*device, request, argument);
}

// The two planar 4:2:0 formats take one and a half bytes per pixel and everything else is given
// two: 640x480 makes 460800 bytes for NV12 and 614400 for YUYV.
std::uint32_t ScriptedV4l2Calls::sizeImage(std::uint32_t fourCC, std::uint32_t width,
                                           std::uint32_t height) {
  if (fourCC == V4L2_PIX_FMT_NV12 || fourCC == V4L2_PIX_FMT_YUV420) return width * height * 3 / 2;
  return width * height * 2;
}

// Runs with mutex_ held, after ioctl has dealt with unplugging and refusals, so the cases here
// cover only a working device.
int ScriptedV4l2Calls::answer(Device& device, unsigned long request, void* argument) {
  const Camera& camera = device.camera;
  switch (request) {
    case VIDIOC_QUERYCAP: {
      auto* capability = static_cast<v4l2_capability*>(argument);
      capability->capabilities = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
      return 0;
    }
    case VIDIOC_ENUM_FMT: {
      auto* description = static_cast<v4l2_fmtdesc*>(argument);
      // Whatever the index, the first format comes back and EINVAL never arrives, so a caller's
      // listing loop has to set its own bound.
      if (camera.answersEveryIndex && !camera.formats.empty()) {
        description->pixelformat = camera.formats[0].fourCC;
        return 0;
      }
      // EINVAL past the last entry is how V4L2 tells the caller that a list has ended.
      if (description->index >= camera.formats.size()) return EINVAL;
      description->pixelformat = camera.formats[description->index].fourCC;
      return 0;
    }
    case VIDIOC_ENUM_FRAMESIZES: {
      auto* size = static_cast<v4l2_frmsizeenum*>(argument);
      for (const Format& format : camera.formats) {
        // The first format with the requested code decides the answer; a later duplicate would not
        // be reached.
        if (format.fourCC != size->pixel_format) continue;
        std::size_t index = size->index;
        if (camera.answersEveryIndex && !format.sizes.empty()) index = 0;
        if (index >= format.sizes.size()) return EINVAL;
        size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
        size->discrete.width = format.sizes[index].width;
        size->discrete.height = format.sizes[index].height;
        return 0;
      }
      return EINVAL;
    }
    case VIDIOC_ENUM_FRAMEINTERVALS: {
      auto* interval = static_cast<v4l2_frmivalenum*>(argument);
      for (const Format& format : camera.formats) {
        if (format.fourCC != interval->pixel_format) continue;
        for (const Size& size : format.sizes) {
          if (size.width != interval->width || size.height != interval->height) continue;
          std::size_t index = interval->index;
          if (camera.answersEveryIndex && !size.intervals.empty()) index = 0;
          if (index >= size.intervals.size()) return EINVAL;
          interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
          // An interval is the time per frame in seconds, so the pair (1, 30) means thirty frames
          // a second.
          interval->discrete.numerator = size.intervals[index].first;
          interval->discrete.denominator = size.intervals[index].second;
          return 0;
        }
      }
      return EINVAL;
    }
    case VIDIOC_TRY_FMT:
    case VIDIOC_S_FMT: {
      auto* format = static_cast<v4l2_format*>(argument);
      v4l2_pix_format& pix = format->fmt.pix;
      // Sizes and codes that the camera does not list are accepted as well, with progressive
      // fields. The request's size and code are left as they came, and only the field order is
      // filled in.
      bool interlaced = false;
      for (const Format& each : camera.formats) {
        for (const Size& size : each.sizes) {
          if (each.fourCC == pix.pixelformat && size.width == pix.width &&
              size.height == pix.height) {
            interlaced = size.interlaced;
          }
        }
      }
      pix.field = interlaced ? V4L2_FIELD_INTERLACED : V4L2_FIELD_NONE;
      // TRY_FMT stops short of this: only S_FMT changes the device and is recorded.
      if (request == VIDIOC_S_FMT) {
        device.fourCC = pix.pixelformat;
        device.width = pix.width;
        device.height = pix.height;
        device.calls.push_back("S_FMT " + codeText(pix.pixelformat) + " " +
                               std::to_string(pix.width) + "x" + std::to_string(pix.height));
      }
      return 0;
    }
    case VIDIOC_G_FMT: {
      auto* format = static_cast<v4l2_format*>(argument);
      v4l2_pix_format& pix = format->fmt.pix;
      pix.pixelformat = device.fourCC;
      pix.width = device.width;
      pix.height = device.height;
      const bool packed = device.fourCC == V4L2_PIX_FMT_YUYV || device.fourCC == V4L2_PIX_FMT_UYVY;
      // The packed formats hold two bytes per pixel in a row, so 640 pixels give 1280. For NV12
      // and YUV420 the value is the row length of the luma plane.
      pix.bytesperline = packed ? device.width * 2 : device.width;
      pix.sizeimage = sizeImage(device.fourCC, device.width, device.height);
      pix.field = V4L2_FIELD_NONE;
      pix.colorspace = camera.colorspace;
      pix.quantization = camera.quantization;
      return 0;
    }
    case VIDIOC_S_PARM: {
      const auto* parameters = static_cast<const v4l2_streamparm*>(argument);
      device.calls.push_back("S_PARM " +
                             std::to_string(parameters->parm.capture.timeperframe.numerator) + "/" +
                             std::to_string(parameters->parm.capture.timeperframe.denominator));
      return 0;
    }
    case VIDIOC_REQBUFS: {
      auto* buffers = static_cast<v4l2_requestbuffers*>(argument);
      device.calls.push_back("REQBUFS " + std::to_string(buffers->count));
      // Buffers are sized for the format current now, so S_FMT has to come first. Assigning
      // replaces the old storage, which ends the life of pointers that mmap gave out earlier; a
      // count of zero frees it all.
      device.buffers.assign(buffers->count, std::vector<std::uint8_t>(sizeImage(
                                                device.fourCC, device.width, device.height)));
      // Indices queued earlier refer to the old buffers and may lie beyond the new count.
      device.queued.clear();
      return 0;
    }
    case VIDIOC_QUERYBUF: {
      auto* buffer = static_cast<v4l2_buffer*>(argument);
      if (buffer->index >= device.buffers.size()) return EINVAL;
      buffer->length = static_cast<std::uint32_t>(device.buffers[buffer->index].size());
      // The offset is only a token that mmap divides by 4096 to get the index back: buffer 3 gets
      // 12288. It says nothing about where the bytes lie, so buffers may be longer than 4096.
      buffer->m.offset = buffer->index * 4096;
      return 0;
    }
    case VIDIOC_QBUF: {
      const auto* buffer = static_cast<const v4l2_buffer*>(argument);
      if (buffer->index >= device.buffers.size()) return EINVAL;
      // An index is held at most once, so one buffer cannot be filled twice without being queued
      // again.
      if (std::find(device.queued.begin(), device.queued.end(), buffer->index) ==
          device.queued.end()) {
        device.queued.push_back(buffer->index);
      }
      return 0;
    }
    case VIDIOC_DQBUF: {
      auto* buffer = static_cast<v4l2_buffer*>(argument);
      // EAGAIN leaves both queues as they were, so the frame is still there for a later try.
      if (!device.streaming || device.frames.empty() || device.queued.empty()) return EAGAIN;
      const Frame frame = std::move(device.frames.front());
      device.frames.pop_front();
      // The buffer queued longest is filled first, and it stays with the caller until QBUF hands
      // it back.
      const std::uint32_t index = device.queued.front();
      device.queued.pop_front();
      std::vector<std::uint8_t>& memory = device.buffers[index];
      // The copy is limited to the smaller of the two sizes, so a frame larger than the buffer is
      // cut off and a shorter one leaves the old bytes behind it.
      std::memcpy(memory.data(), frame.bytes.data(), std::min(memory.size(), frame.bytes.size()));
      buffer->index = index;
      // The claimed size is independent of what was copied: a frame of 100 bytes with bytesUsed 40
      // copies up to 100 and reports 40.
      buffer->bytesused = frame.bytesUsed.value_or(static_cast<std::uint32_t>(frame.bytes.size()));
      buffer->flags =
          frame.monotonic ? V4L2_BUF_FLAG_TIMESTAMP_MONOTONIC : V4L2_BUF_FLAG_TIMESTAMP_UNKNOWN;
      buffer->timestamp.tv_sec = frame.seconds;
      buffer->timestamp.tv_usec = frame.microseconds;
      return 0;
    }
    case VIDIOC_STREAMON:
      device.streaming = true;
      device.calls.push_back("STREAMON");
      return 0;
    case VIDIOC_STREAMOFF:
      device.streaming = false;
      device.calls.push_back("STREAMOFF");
      // Lets a thread in waitForCall look at the record again.
      arrived_.notify_all();
      return 0;
    default:
      return ENOTTY;
  }
}

// The length must match the buffer exactly, as QUERYBUF reported it. The pointer leads into the
// device's own vector, so the device keeps ownership and munmap has nothing to release.
int ScriptedV4l2Calls::mmap(int fd, std::size_t length, std::int64_t offset, void*& mapped) {
  std::lock_guard lock(mutex_);
  Device* device = deviceOf(fd);
  if (device == nullptr) return EBADF;
  const std::size_t index = static_cast<std::size_t>(offset / 4096);
  if (index >= device->buffers.size() || device->buffers[index].size() != length) return EINVAL;
  mapped = device->buffers[index].data();
  return 0;
}

void ScriptedV4l2Calls::munmap(void*, std::size_t) {}

int ScriptedV4l2Calls::poll(int fd, int milliseconds, bool& ready) {
  std::unique_lock lock(mutex_);
  Device* device = deviceOf(fd);
  if (device == nullptr) return EBADF;
  // Ends early on a frame or an unplugging; otherwise the full time passes and ready becomes false
  // with a result of 0.
  arrived_.wait_for(lock, std::chrono::milliseconds(milliseconds),
                    [&] { return device->unplugged || !device->frames.empty(); });
  if (device->unplugged) return ENODEV;
  // A scripted DQBUF error reports ready without a frame, so that the caller goes on to DQBUF and
  // meets the error there. It is looked up after the wait, not during it.
  if (const auto refusal = device->refusals.find(VIDIOC_DQBUF); refusal != device->refusals.end()) {
    ready = true;
    return 0;
  }
  ready = !device->frames.empty();
  return 0;
}

// Works on an unplugged device too, and an unknown descriptor is ignored. Other descriptors of the
// same device stay open.
void ScriptedV4l2Calls::close(int fd) {
  std::lock_guard lock(mutex_);
  if (Device* device = deviceOf(fd)) {
    --device->openCount;
    device->calls.push_back("close");
  }
  open_.erase(fd);
}

}  // namespace TestSupport
