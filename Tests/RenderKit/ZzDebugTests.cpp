/*
 * Stretches a 1280 by 720 gradient over the whole 1920 by 1080 canvas with the CPU backend and
 * prints the outcome for a person to read. Neither test asserts anything, so the numbers have to
 * be judged by eye.
 */
#include <gtest/gtest.h>
#include <cstdio>
#include "DrawTestPictures.h"
#include "RenderKit/CpuBackend.h"
using namespace RenderKitTesting;
using Platform::PixelFormat;
TEST(ZzDebug, dump) {
  auto cam = videoPicture(1280, 720, [](double x, double y) { return Rgba{x/1280, y/720, 0.5}; });
  RenderKit::Quad q{cam, {0,0,1280,720}, {0,0,1920,1080}, {0,0,1920,1080}, 1, false};
  RenderKit::DrawList l{{q}, std::nullopt, true, false};
  auto a = filledPicture(480,270,PixelFormat::bgra, 0x5a);
  RenderKit::CpuBackend f;
  f.draw(l, StreamBase::CanvasSize::hd, *a, RenderKit::DrawPriority::live);
  // Sampling every 60 pixels prints five rows of eight pixels, each as its four bytes in memory
  // order.
  for (int y = 0; y < 270; y += 60) { for (int x = 0; x < 480; x += 60) { auto p = bgraAt(*a,x,y); printf("%3d,%3d,%3d,%3d ", p[0],p[1],p[2],p[3]);} printf("\n"); }
}
#include <chrono>
TEST(ZzDebug, time) {
  auto cam = videoPicture(1280, 720, [](double x, double y) { return Rgba{x/1280, y/720, 0.5}; });
  RenderKit::Quad q{cam, {0,0,1280,720}, {0,0,1920,1080}, {0,0,1920,1080}, 1, false};
  RenderKit::DrawList l{{q}, std::nullopt, true, false};
  auto a = filledPicture(480,270,PixelFormat::bgra, 0x5a);
  auto b = filledPicture(1920,1080,PixelFormat::yuv420VideoRange, 0x5a);
  RenderKit::CpuBackend f;
  auto t0 = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) f.draw(l, StreamBase::CanvasSize::hd, *a, RenderKit::DrawPriority::live);
  auto t1 = std::chrono::steady_clock::now();
  for (int i = 0; i < 100; ++i) f.draw(l, StreamBase::CanvasSize::hd, *b, RenderKit::DrawPriority::live);
  auto t2 = std::chrono::steady_clock::now();
  // Seconds for 100 draws times 1000 / 100 give milliseconds per draw, hence the factor 10: 0.25 s
  // prints as 2.5 ms.
  printf("bgra %.3f ms, 420v %.3f ms\n", std::chrono::duration<double>(t1-t0).count()*10, std::chrono::duration<double>(t2-t1).count()*10);
}
