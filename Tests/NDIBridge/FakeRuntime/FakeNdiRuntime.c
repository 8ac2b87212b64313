/* FakeNdiRuntime: a stand-in for the NDI runtime library, built by the tests as "libndi.so.6".
 * It exports the library's entry points with the development kit's layouts and offers what a
 * script of the tests' choosing puts on its pretend network; nothing goes over a socket. The
 * variants leave out NDIlib_recv_get_no_connections (FAKE_NDI_WITHOUT_CONNECTIONS), leave out a
 * required entry point (FAKE_NDI_WITHOUT_CAPTURE) or fail to initialise
 * (FAKE_NDI_INITIALIZE_FAILS). Every picture and sound buffer is allocated at exactly its size,
 * so that a read past its end shows under the address sanitizer. */
#include <pthread.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>

#include "FakeNdiControls.h"
#include "NDIBridge/NDILibrary.h"

/* Control calls and library entry points work on one set of static variables behind a single
   mutex, so a test thread can script and read while the bridge's thread captures. Queued frames
   wait in a ring buffer: push adds at the tail, and NDIlib_recv_capture_v2 takes from the head,
   sleeping on a condition variable until a frame or its time-out comes. The buffer behind a frame
   belongs to the queue until it is captured, then to the caller, who gives it back through the
   matching free call. Receiver handles are not looked at, so all receivers share the one queue,
   the counts and the settings. */
enum { most_sources = 128, most_frames = 256, most_receivers = 16 };

typedef struct fake_frame {
  int32_t type;
  NDIlib_video_frame_v2_t video;
  NDIlib_audio_frame_v2_t audio;
} fake_frame;

static pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
/* Signals two events: a frame was queued, or a capture finished. Waiters therefore check their own
   condition again after waking, and wakers broadcast, since a single signal could reach the wrong
   kind of waiter. */
static pthread_cond_t changed;
static pthread_once_t made_changed = PTHREAD_ONCE_INIT;

static char* source_names[most_sources];
static NDIlib_source_t sources[most_sources];
static uint32_t source_count;
static int32_t waits;
static uint32_t last_wait;
static int finder;

static int refuse_receivers;
/* Only the addresses of these slots are used, as handles that are not NULL; nothing is stored in
   them. */
static int receivers[most_receivers];
static int32_t receivers_made;
static int32_t receivers_destroyed;
static fake_ndi_receiver_settings last_receiver;
static int32_t connections;

static fake_frame frames[most_frames];
/* The queued frames are the frame_count entries from first_frame on, wrapping at most_frames: with
   first_frame 250 and 10 frames queued, the next goes to (250 + 10) % 256 = 4. */
static int32_t first_frame;
static int32_t frame_count;
static int32_t captures;
static uint32_t last_capture_timeout;
static int32_t video_frees;
static int32_t audio_frees;

/* The static initialiser cannot choose a clock, so the condition variable is made at run time. Its
   clock must be the one deadline() reads, or the timed waits would compare times of different
   clocks. */
static void make_changed(void) {
  pthread_condattr_t attributes;
  pthread_condattr_init(&attributes);
  pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
  pthread_cond_init(&changed, &attributes);
  pthread_condattr_destroy(&attributes);
}

static void begin(void) {
  /* Whichever call comes first, from either side, makes the condition variable before anything can
     wait on it or broadcast. */
  pthread_once(&made_changed, make_changed);
  pthread_mutex_lock(&lock);
}

static void end(void) { pthread_mutex_unlock(&lock); }

static struct timespec deadline(uint32_t milliseconds) {
  struct timespec at;
  clock_gettime(CLOCK_MONOTONIC, &at);
  at.tv_sec += (time_t)(milliseconds / 1000);
  at.tv_nsec += (long)(milliseconds % 1000) * 1000000L;
  /* Keeps tv_nsec below one second, as pthread_cond_timedwait requires: 1500 ms added at 10.7 s
     gives 11 s and 1200000000 ns, which becomes 12.2 s. */
  if (at.tv_nsec >= 1000000000L) {
    at.tv_sec += 1;
    at.tv_nsec -= 1000000000L;
  }
  return at;
}

static void* copy_of(const void* data, size_t bytes) {
  if (data == NULL) return NULL;
  /* Zero bytes still get an allocation, so empty data stays distinct from no data, which gives
     NULL. */
  void* copy = malloc(bytes == 0 ? 1 : bytes);
  memcpy(copy, data, bytes);
  return copy;
}

/* Takes over the frame's buffers. When the ring is full the new frame is dropped and its buffers
   are freed here, without word to the caller. */
static void push(const fake_frame* frame) {
  begin();
  if (frame_count < most_frames) {
    frames[(first_frame + frame_count) % most_frames] = *frame;
    ++frame_count;
    pthread_cond_broadcast(&changed);
  } else {
    free(frame->video.p_data);
    free(frame->audio.p_data);
  }
  end();
}

/* The control calls. */

void fake_ndi_reset(void) {
  begin();
  for (uint32_t i = 0; i < source_count; ++i) free(source_names[i]);
  source_count = 0;
  waits = 0;
  last_wait = 0;
  refuse_receivers = 0;
  receivers_made = 0;
  receivers_destroyed = 0;
  memset(&last_receiver, 0, sizeof last_receiver);
  connections = 0;
  /* Frees only what is still queued. Buffers already captured belong to the caller and still need
     their free call. */
  for (int32_t i = 0; i < frame_count; ++i) {
    fake_frame* frame = &frames[(first_frame + i) % most_frames];
    free(frame->video.p_data);
    free(frame->audio.p_data);
  }
  first_frame = 0;
  frame_count = 0;
  captures = 0;
  last_capture_timeout = 0;
  video_frees = 0;
  audio_frees = 0;
  end();
}

void fake_ndi_add_source(const char* bytes, int32_t length, int32_t terminated) {
  begin();
  if (source_count < most_sources) {
    char* name = NULL;
    if (bytes != NULL) {
      /* Allocates the exact length, so a name without a terminator has no spare byte after it: 3
         bytes take 3, or 4 when terminated. */
      const size_t size = (size_t)length + (terminated ? 1u : 0u);
      name = malloc(size == 0 ? 1 : size);
      memcpy(name, bytes, (size_t)length);
      if (terminated) name[length] = '\0';
    }
    source_names[source_count] = name;
    sources[source_count].p_ndi_name = name;
    sources[source_count].p_url_address = NULL;
    ++source_count;
  }
  end();
}

int32_t fake_ndi_waits(void) {
  begin();
  const int32_t count = waits;
  end();
  return count;
}

uint32_t fake_ndi_last_wait(void) {
  begin();
  const uint32_t wait = last_wait;
  end();
  return wait;
}

void fake_ndi_refuse_receivers(int32_t refuse) {
  begin();
  refuse_receivers = refuse;
  end();
}

int32_t fake_ndi_receivers_made(void) {
  begin();
  const int32_t count = receivers_made;
  end();
  return count;
}

int32_t fake_ndi_receivers_destroyed(void) {
  begin();
  const int32_t count = receivers_destroyed;
  end();
  return count;
}

void fake_ndi_last_receiver(fake_ndi_receiver_settings* settings) {
  begin();
  *settings = last_receiver;
  end();
}

void fake_ndi_set_connections(int32_t count) {
  begin();
  connections = count;
  end();
}

void fake_ndi_queue_video(int32_t xres, int32_t yres, int32_t stride, uint32_t fourcc,
                          const void* data, size_t bytes, int64_t timestamp) {
  fake_frame frame;
  /* The zeroing leaves the p_data of the unused kind NULL, so code that discards a frame can free
     both pointers without looking at its type. */
  memset(&frame, 0, sizeof frame);
  frame.type = NDIlib_frame_type_video;
  frame.video.xres = xres;
  frame.video.yres = yres;
  frame.video.FourCC = fourcc;
  frame.video.frame_rate_N = 30000;
  frame.video.frame_rate_D = 1001;
  frame.video.line_stride_in_bytes = stride;
  frame.video.p_data = copy_of(data, bytes);
  frame.video.timestamp = timestamp;
  push(&frame);
}

void fake_ndi_queue_audio(int32_t rate, int32_t channels, int32_t samples, int32_t channel_stride,
                          const float* data, size_t bytes, int64_t timestamp) {
  fake_frame frame;
  memset(&frame, 0, sizeof frame);
  frame.type = NDIlib_frame_type_audio;
  frame.audio.sample_rate = rate;
  frame.audio.no_channels = channels;
  frame.audio.no_samples = samples;
  frame.audio.channel_stride_in_bytes = channel_stride;
  frame.audio.p_data = copy_of(data, bytes);
  frame.audio.timestamp = timestamp;
  push(&frame);
}

void fake_ndi_queue_other(int32_t type) {
  fake_frame frame;
  memset(&frame, 0, sizeof frame);
  frame.type = type;
  push(&frame);
}

int32_t fake_ndi_captures(void) {
  begin();
  const int32_t count = captures;
  end();
  return count;
}

uint32_t fake_ndi_last_capture_timeout(void) {
  begin();
  const uint32_t timeout = last_capture_timeout;
  end();
  return timeout;
}

int32_t fake_ndi_wait_captures(int32_t count, int32_t timeout_ms) {
  begin();
  /* A negative time-out counts as zero; cast directly to unsigned it would become a wait of weeks. */
  const struct timespec at = deadline(timeout_ms < 0 ? 0u : (uint32_t)timeout_ms);
  /* The deadline is absolute, so waking for a queued frame or for no reason does not lengthen the
     wait. The mutex is released while sleeping, which lets captures go on. */
  while (captures < count && pthread_cond_timedwait(&changed, &lock, &at) == 0) {
  }
  const int32_t now = captures;
  end();
  return now;
}

int32_t fake_ndi_video_frees(void) {
  begin();
  const int32_t count = video_frees;
  end();
  return count;
}

int32_t fake_ndi_audio_frees(void) {
  begin();
  const int32_t count = audio_frees;
  end();
  return count;
}

/* The library's entry points. */

bool NDIlib_initialize(void) {
#ifdef FAKE_NDI_INITIALIZE_FAILS
  return false;
#else
  return true;
#endif
}

NDIlib_find_instance_t NDIlib_find_create_v2(const NDIlib_find_create_t* settings) {
  /* Gives a finder only for settings that show local sources and name neither groups nor extra
     addresses; other settings fail as NULL. */
  if (settings == NULL || !settings->show_local_sources || settings->p_groups != NULL ||
      settings->p_extra_ips != NULL) {
    return NULL;
  }
  return &finder;
}

/* Does not sleep for the time-out, only records it. */
bool NDIlib_find_wait_for_sources(NDIlib_find_instance_t find, uint32_t timeout_in_ms) {
  (void)find;
  begin();
  ++waits;
  last_wait = timeout_in_ms;
  end();
  return source_count > 0;
}

const NDIlib_source_t* NDIlib_find_get_current_sources(NDIlib_find_instance_t find,
                                                       uint32_t* count) {
  (void)find;
  begin();
  *count = source_count;
  end();
  /* This is the runtime's own array, not a copy: the caller frees nothing, and fake_ndi_reset
     frees the names it points to. */
  return sources;
}

NDIlib_recv_instance_t NDIlib_recv_create_v3(const NDIlib_recv_create_v3_t* settings) {
  begin();
  void* receiver = NULL;
  if (!refuse_receivers) {
    /* A refused creation leaves the previous settings and count as they were. The zeroing also
       supplies the terminator when strncpy cuts a long name, since the last byte is not written. */
    memset(&last_receiver, 0, sizeof last_receiver);
    if (settings->source_to_connect_to.p_ndi_name != NULL) {
      strncpy(last_receiver.source, settings->source_to_connect_to.p_ndi_name,
              sizeof last_receiver.source - 1);
    }
    last_receiver.has_url = settings->source_to_connect_to.p_url_address != NULL;
    last_receiver.color_format = settings->color_format;
    last_receiver.bandwidth = settings->bandwidth;
    last_receiver.allow_video_fields = settings->allow_video_fields;
    if (settings->p_ndi_recv_name != NULL) {
      strncpy(last_receiver.name, settings->p_ndi_recv_name, sizeof last_receiver.name - 1);
    }
    /* Handles repeat after most_receivers creations: the 17th gets the first slot again. */
    receiver = &receivers[receivers_made % most_receivers];
    ++receivers_made;
  }
  end();
  return receiver;
}

#ifndef FAKE_NDI_WITHOUT_CAPTURE
int NDIlib_recv_capture_v2(NDIlib_recv_instance_t recv, NDIlib_video_frame_v2_t* video,
                           NDIlib_audio_frame_v2_t* audio, void* metadata, uint32_t timeout_in_ms) {
  (void)recv;
  (void)metadata;
  begin();
  /* Recorded before the wait, so a test can read it while the capture is still blocked. */
  last_capture_timeout = timeout_in_ms;
  const struct timespec at = deadline(timeout_in_ms);
  while (frame_count == 0 && pthread_cond_timedwait(&changed, &lock, &at) == 0) {
  }
  int type = NDIlib_frame_type_none;
  if (frame_count > 0) {
    const fake_frame frame = frames[first_frame];
    first_frame = (first_frame + 1) % most_frames;
    --frame_count;
    type = frame.type;
    /* The buffer pointer passes to the caller along with the struct. If the caller gave no struct
       for this type, the frame is consumed and freed here, yet its type is still returned. */
    if (type == NDIlib_frame_type_video && video != NULL) {
      *video = frame.video;
    } else if (type == NDIlib_frame_type_audio && audio != NULL) {
      *audio = frame.audio;
    } else {
      free(frame.video.p_data);
      free(frame.audio.p_data);
    }
  }
  /* Counts captures that timed out as well, and wakes fake_ndi_wait_captures. */
  ++captures;
  pthread_cond_broadcast(&changed);
  end();
  return type;
}
#endif

void NDIlib_recv_free_video_v2(NDIlib_recv_instance_t recv, const NDIlib_video_frame_v2_t* video) {
  (void)recv;
  begin();
  /* Counts pictures without data too, as free accepts NULL. */
  ++video_frees;
  free(video->p_data);
  end();
}

void NDIlib_recv_free_audio_v2(NDIlib_recv_instance_t recv, const NDIlib_audio_frame_v2_t* audio) {
  (void)recv;
  begin();
  ++audio_frees;
  free(audio->p_data);
  end();
}

void NDIlib_recv_destroy(NDIlib_recv_instance_t recv) {
  (void)recv;
  begin();
  ++receivers_destroyed;
  end();
}

#ifndef FAKE_NDI_WITHOUT_CONNECTIONS
int NDIlib_recv_get_no_connections(NDIlib_recv_instance_t recv) {
  (void)recv;
  begin();
  const int count = connections;
  end();
  return count;
}
#endif
