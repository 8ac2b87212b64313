/* The control calls of FakeNdiRuntime, the stand-in NDI runtime library the tests build: a test
 * reaches them with dlsym on the handle the bridge opened, scripts the sources and frames the
 * "network" offers, and reads back what the bridge asked for and gave back. */
#ifndef TESSARY_TESTS_FAKE_NDI_CONTROLS_H
#define TESSARY_TESTS_FAKE_NDI_CONTROLS_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* What the last receiver was made with. */
typedef struct fake_ndi_receiver_settings {
  char source[512]; /* the source name, cut to fit */
  int32_t has_url;  /* whether a URL address was given */
  int32_t color_format;
  int32_t bandwidth;
  int32_t allow_video_fields;
  char name[64]; /* the receiver's own name */
} fake_ndi_receiver_settings;

/* Forgets every source, frame, count and setting. */
typedef void (*fake_ndi_reset_f)(void);
/* A source whose name is `length` bytes, with a terminator after them only when `terminated`;
 * no bytes: a source without a name. */
typedef void (*fake_ndi_add_source_f)(const char* bytes, int32_t length, int32_t terminated);
/* Calls of NDIlib_find_wait_for_sources, and the time-out of the last one. */
typedef int32_t (*fake_ndi_waits_f)(void);
typedef uint32_t (*fake_ndi_last_wait_f)(void);
/* Whether NDIlib_recv_create_v3 fails. */
typedef void (*fake_ndi_refuse_receivers_f)(int32_t refuse);
typedef int32_t (*fake_ndi_receivers_made_f)(void);
typedef int32_t (*fake_ndi_receivers_destroyed_f)(void);
typedef void (*fake_ndi_last_receiver_f)(fake_ndi_receiver_settings* settings);
/* What NDIlib_recv_get_no_connections answers. */
typedef void (*fake_ndi_set_connections_f)(int32_t count);
/* Queues a picture whose `bytes` bytes are a copy of `data` (no data: a picture without any). */
typedef void (*fake_ndi_queue_video_f)(int32_t xres, int32_t yres, int32_t stride, uint32_t fourcc,
                                       const void* data, size_t bytes, int64_t timestamp);
/* Queues sound whose `bytes` bytes are a copy of `data` (no data: sound without any). */
typedef void (*fake_ndi_queue_audio_f)(int32_t rate, int32_t channels, int32_t samples,
                                       int32_t channel_stride, const float* data, size_t bytes,
                                       int64_t timestamp);
/* Queues a frame of another type (metadata, status change). */
typedef void (*fake_ndi_queue_other_f)(int32_t type);
/* Calls of NDIlib_recv_capture_v2 that have returned, and the time-out of the last one. */
typedef int32_t (*fake_ndi_captures_f)(void);
typedef uint32_t (*fake_ndi_last_capture_timeout_f)(void);
/* Waits, up to `timeout_ms`, until that many captures have returned; the number returned. */
typedef int32_t (*fake_ndi_wait_captures_f)(int32_t count, int32_t timeout_ms);
/* Frames given back with NDIlib_recv_free_video_v2 and NDIlib_recv_free_audio_v2. */
typedef int32_t (*fake_ndi_video_frees_f)(void);
typedef int32_t (*fake_ndi_audio_frees_f)(void);

#ifdef __cplusplus
}
#endif

#endif
