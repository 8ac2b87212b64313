// What a web page costs per picture, on one core: a 1080-line JPEG of the browser's screencast
// (base64, as it arrives) decoded into a pooled 'BGRA' picture, beside libavcodec's JPEG decoder
// and scaler to BGRA on the same pictures in the same run; and the reading of a screencast
// message of about 470 KiB. The pictures are made by the ffmpeg program: a plain one (colour bars)
// and a busy one (its test pattern under noise), at the quality that gives the sizes the browser's
// quality-80 pictures of such pages have; their sizes are given as counters.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <sys/wait.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <chrono>
#include <fstream>
#include <string>
#include <vector>

#include "Figures.h"
#include "InputKit/Adapters/Page/ScreencastPictures.h"
#include "InputKit/Contract/PicturePool.h"
#include "Platform/Base/Base64.h"
#include "Platform/Web/DevToolsMessage.h"
#include "Platform/Web/ScreencastFrame.h"
#include "Support/TemporaryFolder.h"

extern char** environ;

namespace {

// A JPEG of ffmpeg's making from a lavfi source; empty when ffmpeg failed.
std::vector<std::uint8_t> jpeg(const std::string& source, const std::string& quality) {
  TestSupport::TemporaryFolder folder;
  const std::string file = (folder.path() / "picture.jpg").string();
  std::vector<std::string> arguments = {"ffmpeg",   "-loglevel", "error", "-y",        "-f",
                                        "lavfi",    "-i",        source,  "-frames:v", "1",
                                        "-pix_fmt", "yuvj420p",  "-q:v",  quality,     file};
  std::vector<char*> argv;
  for (std::string& argument : arguments) argv.push_back(argument.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return {};
  int status = 0;
  waitpid(pid, &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

const std::vector<std::uint8_t>& picture(bool busy) {
  static const std::vector<std::uint8_t> plain = jpeg("smptebars=size=1920x1080", "6");
  static const std::vector<std::uint8_t> noisy =
      jpeg("testsrc2=size=1920x1080,noise=alls=20:allf=t", "8");
  return busy ? noisy : plain;
}

template <class Work>
void timed(benchmark::State& state, Work&& work) {
  std::vector<double> samples;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    if (!work()) return state.SkipWithError("a picture did not decode");
    samples.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
  }
  InputKitBenchmarks::reportFigures(state, std::move(samples), "ms");
}

void screencastPicture(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = picture(state.range(0) != 0);
  if (bytes.empty()) return state.SkipWithError("ffmpeg made no picture");
  const std::string data = Platform::base64Encoded(std::string(bytes.begin(), bytes.end()));
  InputKit::ScreencastPictures pictures(StreamBase::CanvasSize::hd);
  InputKit::PicturePool pool;
  state.counters["jpeg_KiB"] = static_cast<double>(bytes.size()) / 1024;
  timed(state, [&] {
    const Platform::PixelBuffer::Ref buffer = pictures.picture(data, pool);
    benchmark::DoNotOptimize(buffer);
    return buffer != nullptr;
  });
}

// libavcodec's own way: its JPEG decoder on one thread, then its scaler to BGRA.
void ffmpegPicture(benchmark::State& state) {
  const std::vector<std::uint8_t>& bytes = picture(state.range(0) != 0);
  if (bytes.empty()) return state.SkipWithError("ffmpeg made no picture");
  const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_MJPEG);
  AVCodecContext* context = avcodec_alloc_context3(codec);
  context->thread_count = 1;
  if (avcodec_open2(context, codec, nullptr) != 0) return state.SkipWithError("no JPEG decoder");
  AVPacket* packet = av_packet_alloc();
  AVFrame* frame = av_frame_alloc();
  std::vector<std::uint8_t> copy(bytes.size() + AV_INPUT_BUFFER_PADDING_SIZE, 0);
  std::copy(bytes.begin(), bytes.end(), copy.begin());
  std::vector<std::uint8_t> bgra(1920 * 1080 * 4);
  SwsContext* scaler = nullptr;
  timed(state, [&] {
    packet->data = copy.data();
    packet->size = static_cast<int>(bytes.size());
    if (avcodec_send_packet(context, packet) != 0 || avcodec_receive_frame(context, frame) != 0) {
      return false;
    }
    scaler = sws_getCachedContext(scaler, frame->width, frame->height,
                                  static_cast<AVPixelFormat>(frame->format), 1920, 1080,
                                  AV_PIX_FMT_BGRA, SWS_POINT, nullptr, nullptr, nullptr);
    std::uint8_t* planes[1] = {bgra.data()};
    const int strides[1] = {1920 * 4};
    sws_scale(scaler, frame->data, frame->linesize, 0, frame->height, planes, strides);
    av_frame_unref(frame);
    return true;
  });
  sws_freeContext(scaler);
  av_frame_free(&frame);
  av_packet_free(&packet);
  avcodec_free_context(&context);
}

void frameMessage(benchmark::State& state) {
  std::vector<std::uint8_t> bytes(470 * 1024 * 3 / 4);
  for (std::size_t index = 0; index < bytes.size(); ++index) {
    bytes[index] = static_cast<std::uint8_t>(index * 131 + (index >> 7));
  }
  const std::string message =
      R"({"method":"Page.screencastFrame","sessionId":"5E1F","params":{"data":")" +
      Platform::base64Encoded(std::string(bytes.begin(), bytes.end())) +
      R"(","metadata":{"offsetTop":0,"pageScaleFactor":1,"deviceWidth":1280,)"
      R"("deviceHeight":720,"scrollOffsetX":0,"scrollOffsetY":0,)"
      R"("timestamp":1734600000.5},"sessionId":7}})";
  state.counters["message_KiB"] = static_cast<double>(message.size()) / 1024;
  timed(state, [&] {
    auto parsed = Platform::DevToolsMessage::parse(message);
    if (!parsed) return false;
    const auto frame = Platform::ScreencastFrame::of(*parsed);
    benchmark::DoNotOptimize(frame);
    return frame.has_value();
  });
}

}  // namespace

BENCHMARK(screencastPicture)
    ->Name("WebPage/Screencast1080pJpegToPooledBGRA")
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ffmpegPicture)
    ->Name("WebPage/FFmpegJpeg1080pToBGRA")
    ->ArgName("busy")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(frameMessage)->Name("WebPage/ScreencastMessage470KiBRead")->Unit(benchmark::kMillisecond);
