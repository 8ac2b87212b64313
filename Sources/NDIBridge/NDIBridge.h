/* The program's only way to the NDI runtime library: plain functions with fixed-size arguments
 * that find and open the library at run time from a folder the program names, so that without
 * the library only NDI sources are missing. Every failure is an empty result (none, 0, -1).
 * Any thread may call any function; one receiver is used by one thread at a time. */
#ifndef TESSARY_NDIBRIDGE_NDIBRIDGE_H
#define TESSARY_NDIBRIDGE_NDIBRIDGE_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The file name of the runtime library inside the folder. */
#define NDI_BRIDGE_LIBRARY_NAME "libndi.so.6"
/* The longest library path, terminator included. */
#define NDI_BRIDGE_PATH_BYTES 1024
/* One slot of a source listing: at most 255 bytes of name and a terminator. */
#define NDI_BRIDGE_NAME_BYTES 256

/* Four-character codes of pictures, first character in the lowest byte. */
#define NDI_BRIDGE_FOURCC_BGRA 0x41524742u /* 'BGRA': blue, green, red, alpha */
#define NDI_BRIDGE_FOURCC_BGRX 0x58524742u /* 'BGRX': blue, green, red, unused */

/* Frame kinds of ndi_recv_next; NDI's own values for video and audio. */
enum { ndi_frame_none = 0, ndi_frame_video = 1, ndi_frame_audio = 2 };

/* One captured frame; only the fields of its kind are set, every other one is zero. The
 * pointers lead into the library's own buffers until the frame is released. */
typedef struct ndi_frame {
  const uint8_t* video;   /* first byte of the picture */
  int32_t width;          /* pixels */
  int32_t height;         /* pixels */
  int32_t stride;         /* bytes per picture row */
  uint32_t fourcc;        /* the picture's four-character code */
  const float* audio;     /* first sample of the first channel; channels are planar */
  int32_t sample_rate;    /* samples per second */
  int32_t channels;       /* number of channels */
  int32_t samples;        /* samples per channel */
  int32_t channel_stride; /* bytes from one channel's first sample to the next one's */
  int64_t timestamp;      /* the sender's time in 100 ns units; 0, negative or INT64_MAX: none */
  void* opaque;           /* the bridge's copy of the library's description; none once released */
} ndi_frame;

/* Names the folder the library is loaded from (an absolute path, UTF-8), or none. A relative
 * folder, or one whose path with the library's name does not fit NDI_BRIDGE_PATH_BYTES, leaves
 * no folder set. Once a library is open it stays: a later folder changes nothing. */
void ndi_set_bundled_dir(const char* dir);

/* Opens and initialises the library once; the path it was opened from, or none (tried again at
 * the next call). The text is the bridge's and lives for the process. */
const char* ndi_load(void);

/* Writes the names of the sources found so far into `capacity` slots of NDI_BRIDGE_NAME_BYTES,
 * after waiting up to `wait_ms` for more when it is at least 1; the number written. */
int32_t ndi_sources(char* names, int32_t capacity, int32_t wait_ms);

/* A receiver of the named source, or none. */
void* ndi_recv_open(const char* source);

/* Waits up to `timeout_ms` for the receiver's next frame and describes it in `frame`: its kind. */
int32_t ndi_recv_next(void* recv, int32_t timeout_ms, ndi_frame* frame);

/* Gives a frame of that kind back to the library; a second release of the record does nothing. */
void ndi_recv_release(void* recv, int32_t kind, ndi_frame* frame);

/* The number of senders the receiver is connected to; -1 when the library cannot say. */
int32_t ndi_recv_connections(void* recv);

/* Ends the receiver. */
void ndi_recv_close(void* recv);

#ifdef __cplusplus
}
#endif

#endif
