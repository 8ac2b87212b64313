/* The parts of the NDI runtime library's interface the bridge uses, declared here because the
 * library is opened at run time and its development kit is not part of the build. The layouts
 * are those of the published NDI development kit for 64-bit Linux; a runtime built from that kit
 * reads and fills exactly these. Plain C, so that a test's stand-in runtime written in C shares
 * the declarations. */
#ifndef TESSARY_NDIBRIDGE_NDILIBRARY_H
#define TESSARY_NDIBRIDGE_NDILIBRARY_H

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
  NDIlib_frame_type_none = 0,
  NDIlib_frame_type_video = 1,
  NDIlib_frame_type_audio = 2,
  NDIlib_frame_type_metadata = 3,
  NDIlib_frame_type_error = 4,
  NDIlib_frame_type_status_change = 100
};

enum { NDIlib_recv_color_format_BGRX_BGRA = 0 };
enum { NDIlib_recv_bandwidth_highest = 100 };

typedef void* NDIlib_find_instance_t;
typedef void* NDIlib_recv_instance_t;

typedef struct NDIlib_source_t {
  const char* p_ndi_name;
  const char* p_url_address;
} NDIlib_source_t;

typedef struct NDIlib_find_create_t {
  bool show_local_sources;
  const char* p_groups;
  const char* p_extra_ips;
} NDIlib_find_create_t;

typedef struct NDIlib_recv_create_v3_t {
  NDIlib_source_t source_to_connect_to;
  int32_t color_format;
  int32_t bandwidth;
  bool allow_video_fields;
  const char* p_ndi_recv_name;
} NDIlib_recv_create_v3_t;

typedef struct NDIlib_video_frame_v2_t {
  int32_t xres;
  int32_t yres;
  uint32_t FourCC;
  int32_t frame_rate_N;
  int32_t frame_rate_D;
  float picture_aspect_ratio;
  int32_t frame_format_type;
  int64_t timecode;
  uint8_t* p_data;
  int32_t line_stride_in_bytes;
  const char* p_metadata;
  int64_t timestamp;
} NDIlib_video_frame_v2_t;

typedef struct NDIlib_audio_frame_v2_t {
  int32_t sample_rate;
  int32_t no_channels;
  int32_t no_samples;
  int64_t timecode;
  float* p_data;
  int32_t channel_stride_in_bytes;
  const char* p_metadata;
  int64_t timestamp;
} NDIlib_audio_frame_v2_t;

/* The library's own sizes; a runtime reads and writes exactly these many bytes. */
#ifdef __cplusplus
static_assert(sizeof(NDIlib_video_frame_v2_t) == 72, "the video frame description is 72 bytes");
static_assert(sizeof(NDIlib_audio_frame_v2_t) == 56, "the audio frame description is 56 bytes");
#else
_Static_assert(sizeof(NDIlib_video_frame_v2_t) == 72, "the video frame description is 72 bytes");
_Static_assert(sizeof(NDIlib_audio_frame_v2_t) == 56, "the audio frame description is 56 bytes");
#endif

/* The entry points, as the library exports them. */
typedef bool (*NDIlib_initialize_f)(void);
typedef NDIlib_find_instance_t (*NDIlib_find_create_v2_f)(const NDIlib_find_create_t*);
typedef bool (*NDIlib_find_wait_for_sources_f)(NDIlib_find_instance_t, uint32_t);
typedef const NDIlib_source_t* (*NDIlib_find_get_current_sources_f)(NDIlib_find_instance_t,
                                                                    uint32_t*);
typedef NDIlib_recv_instance_t (*NDIlib_recv_create_v3_f)(const NDIlib_recv_create_v3_t*);
typedef int (*NDIlib_recv_capture_v2_f)(NDIlib_recv_instance_t, NDIlib_video_frame_v2_t*,
                                        NDIlib_audio_frame_v2_t*, void*, uint32_t);
typedef void (*NDIlib_recv_free_video_v2_f)(NDIlib_recv_instance_t, const NDIlib_video_frame_v2_t*);
typedef void (*NDIlib_recv_free_audio_v2_f)(NDIlib_recv_instance_t, const NDIlib_audio_frame_v2_t*);
typedef void (*NDIlib_recv_destroy_f)(NDIlib_recv_instance_t);
typedef int (*NDIlib_recv_get_no_connections_f)(NDIlib_recv_instance_t);

#ifdef __cplusplus
}
#endif

#endif
