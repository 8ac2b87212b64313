/*
 * Turns PulseAudio's asynchronous replies into blocking calls over one long-lived connection with
 * its own thread. `connect` prepares the loop and context, starts the thread, waits until the
 * server is ready and subscribes to changes. A question or order then puts an answer object on the
 * caller's stack, takes the loop's lock, sends its request and waits in `pulseFinish` while the
 * connection thread fills the object and signals. Lists and lookups share `ask`, and orders share
 * `Order`. Changes travel the other way, from the connection thread through `heard` to the
 * listener.
 */
#include "Platform/Audio/SoundServer.h"

#include <utility>

#include "Platform/Audio/Internal/PulseLoop.h"
#include "Platform/Audio/PulseError.h"
#include "Platform/Audio/SoundDeviceError.h"
#include "Platform/Base/Precondition.h"

namespace Platform {

// The thread is stopped first, so no callback can run while the context is taken down without the
// lock. The caller must not hold the lock here, since stopping waits for the thread to end. The
// context uses the loop's API and so goes before the loop. The null tests serve `connect`, which
// can drop a half-built Pulse.
SoundServer::Pulse::~Pulse() {
  if (loop != nullptr) pa_threaded_mainloop_stop(loop);
  if (context != nullptr) {
    pa_context_disconnect(context);
    pa_context_unref(context);
  }
  if (loop != nullptr) pa_threaded_mainloop_free(loop);
}

namespace {

using Pulse = SoundServer::Pulse;

// Building a std::string from a null pointer is undefined, and the server may leave text fields
// null.
std::string text(const char* value) { return value == nullptr ? std::string() : value; }

// `state` starts null and carries the position between calls; a null key ends the walk. A value
// that is not text, such as raw icon data, reads as null and is left out.
std::map<std::string, std::string> properties(const pa_proplist* list) {
  std::map<std::string, std::string> result;
  void* state = nullptr;
  while (const char* key = pa_proplist_iterate(list, &state)) {
    if (const char* value = pa_proplist_gets(list, key)) result.emplace(key, value);
  }
  return result;
}

// One integer holds both the facility and the kind of change, in separate bits. For example 0x22
// masks to 0x02 here, a sink input, and to 0x20 in `kind`, a removal.
SoundServer::Event::Facility facility(pa_subscription_event_type_t type) {
  using Facility = SoundServer::Event::Facility;
  switch (type & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) {
    case PA_SUBSCRIPTION_EVENT_SOURCE:
      return Facility::source;
    case PA_SUBSCRIPTION_EVENT_SINK:
      return Facility::sink;
    case PA_SUBSCRIPTION_EVENT_SINK_INPUT:
      return Facility::sinkInput;
    case PA_SUBSCRIPTION_EVENT_SOURCE_OUTPUT:
      return Facility::sourceOutput;
    case PA_SUBSCRIPTION_EVENT_CLIENT:
      return Facility::client;
    case PA_SUBSCRIPTION_EVENT_MODULE:
      return Facility::module;
    default:
      return Facility::other;
  }
}

SoundServer::Event::Kind kind(pa_subscription_event_type_t type) {
  using Kind = SoundServer::Event::Kind;
  switch (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) {
    case PA_SUBSCRIPTION_EVENT_NEW:
      return Kind::added;
    case PA_SUBSCRIPTION_EVENT_REMOVE:
      return Kind::removed;
    default:
      return Kind::changed;
  }
}

// Runs on the connection thread, which holds the loop's lock while it dispatches. `listen` swaps
// the listener under the same lock, so the function cannot change in the middle of this call.
void heard(pa_context*, pa_subscription_event_type_t type, std::uint32_t index, void* self) {
  const auto& pulse = *static_cast<Pulse*>(self);
  if (pulse.events) pulse.events(SoundServer::Event{facility(type), kind(type), index});
}

// One question whose answers arrive as a list ending with `last`; `take` keeps each answer.
template <class Info, class Take>
struct Listing {
  Pulse* pulse;
  Take take;

  static void answer(pa_context*, const Info* info, int last, void* self) {
    auto& listing = *static_cast<Listing*>(self);
    // Items arrive with `last` at zero. The waiting thread is signalled once, at the end or on an
    // error (negative `last`), so it is not woken for each item.
    if (last == 0 && info != nullptr) listing.take(*info);
    if (last != 0) listing.pulse->signal();
  }
};

// `Info` is named by the caller and the other types are deduced. `start` sends the request with
// the callback and listing it is handed, and `take` usually writes into a local of the calling
// method. Both stay valid because this function does not return before the wait is over.
template <class Info, class Take, class Ask>
void ask(Pulse& pulse, Take take, Ask&& start) {
  // The connection thread delivers the answers, so waiting on it for one would never end.
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse.loop),
                       "the sound server is not asked from its own connection thread");
  Listing<Info, Take> listing{&pulse, std::move(take)};
  PulseLocked locked(pulse.loop);
  // Tested under the lock, so the connection thread cannot change the state before the request
  // goes out. On a lost connection `take` is never called and the caller's result stays empty.
  if (pa_context_get_state(pulse.context) != PA_CONTEXT_READY) return;
  pulseFinish(pulse.loop, start(pulse.context, &Listing<Info, Take>::answer, &listing));
}

// The failure of the last order, with the server's error.
tl::unexpected<Failure> lastFailure(const Pulse& pulse, const std::string& what) {
  // The error number belongs to the context and later requests can replace it, so this is called
  // while the order still holds the lock. A zero would make an error code that means success, so
  // it is reported as a terminated connection.
  const int number = pa_context_errno(pulse.context);
  const std::error_code code = pulseError(number == 0 ? PA_ERR_CONNECTIONTERMINATED : number);
  return failed(code, what + ": " + code.message());
}

}  // namespace

SoundServer::SoundServer(std::unique_ptr<Pulse> pulse) : pulse_(std::move(pulse)) {}

SoundServer::~SoundServer() = default;

Expected<std::shared_ptr<SoundServer>> SoundServer::connect(const std::string& server,
                                                            const std::string& application) {
  const auto cannotStart = [] {
    const std::error_code code = SoundDeviceError::clientCannotStart;
    return failed(code, code.message());
  };
  auto pulse = std::make_unique<Pulse>();
  pulse->loop = pa_threaded_mainloop_new();
  if (pulse->loop == nullptr) return cannotStart();
  pa_threaded_mainloop_set_name(pulse->loop, "Tessary sound");
  pulse->context = pa_context_new(pa_threaded_mainloop_get_api(pulse->loop), application.c_str());
  if (pulse->context == nullptr) return cannotStart();
  // The callback only wakes the waiting thread, which reads the state itself. The raw pointer
  // stays good after `connect` returns, because moving the unique_ptr does not move the Pulse it
  // owns.
  pa_context_set_state_callback(
      pulse->context, [](pa_context*, void* self) { static_cast<Pulse*>(self)->signal(); },
      pulse.get());
  pa_context_set_subscribe_callback(pulse->context, &heard, pulse.get());
  // The reason is read from the context, so the message must be built before `pulse` is destroyed;
  // as a return expression it is.
  const auto unreachable = [&pulse] {
    const std::error_code code = SoundDeviceError::serverUnreachable;
    return failed(code, code.message() + ": " + pa_strerror(pa_context_errno(pulse->context)));
  };
  // The thread is not running yet, so the context can be used up to here without the lock.
  if (pa_context_connect(pulse->context, server.empty() ? nullptr : server.c_str(),
                         PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
    return unreachable();
  }
  if (pa_threaded_mainloop_start(pulse->loop) < 0) return cannotStart();
  {
    // The lock is declared after `pulse`, so an early return releases it before the Pulse
    // destructor stops the thread; stopping with the lock held would deadlock.
    PulseLocked locked(pulse->loop);
    // The state is read before each wait because the server may have become ready before the lock
    // was taken, and that signal would be missed. The wait gives up the lock while it sleeps and
    // can wake for other signals, hence the loop.
    for (;;) {
      const pa_context_state_t state = pa_context_get_state(pulse->context);
      if (state == PA_CONTEXT_READY) break;
      if (!PA_CONTEXT_IS_GOOD(state)) return unreachable();
      pa_threaded_mainloop_wait(pulse->loop);
    }
    // These six match the named facilities in `facility`; one added here without a case there
    // would arrive as `other`.
    const auto all = static_cast<pa_subscription_mask_t>(
        PA_SUBSCRIPTION_MASK_SOURCE | PA_SUBSCRIPTION_MASK_SINK | PA_SUBSCRIPTION_MASK_SINK_INPUT |
        PA_SUBSCRIPTION_MASK_SOURCE_OUTPUT | PA_SUBSCRIPTION_MASK_CLIENT |
        PA_SUBSCRIPTION_MASK_MODULE);
    pa_operation* subscribed = pa_context_subscribe(
        pulse->context, all,
        [](pa_context*, int, void* self) { static_cast<Pulse*>(self)->signal(); }, pulse.get());
    pulseFinish(pulse->loop, subscribed);
  }
  // The constructor is private, so make_shared could not call it.
  return std::shared_ptr<SoundServer>(new SoundServer(std::move(pulse)));
}

std::optional<SoundServer::Source> SoundServer::source(const std::string& name) const {
  std::optional<Source> found;
  // The server's structure lasts only for the callback, so everything kept from it is copied. An
  // unknown name brings an error reply without an item, and `found` stays empty.
  ask<pa_source_info>(
      *pulse_,
      [&found](const pa_source_info& info) {
        char map[PA_CHANNEL_MAP_SNPRINT_MAX];
        pa_channel_map_snprint(map, sizeof map, &info.channel_map);
        found = Source{info.index,
                       text(info.name),
                       info.sample_spec.rate,
                       info.sample_spec.channels,
                       map,
                       static_cast<double>(info.latency) / 1e6};
      },
      [&name](pa_context* context, pa_source_info_cb_t answer, void* listing) {
        return pa_context_get_source_info_by_name(context, name.c_str(), answer, listing);
      });
  return found;
}

namespace {

SoundServer::Sink sinkOf(const pa_sink_info& info) {
  // An invalid owner index means no module made the sink, and becomes an absent value so that it
  // is not taken for a real index.
  return {info.index, text(info.name), text(info.monitor_source_name),
          info.owner_module == PA_INVALID_INDEX ? std::nullopt : std::optional(info.owner_module)};
}

}  // namespace

std::optional<SoundServer::Sink> SoundServer::sink(const std::string& name) const {
  std::optional<Sink> found;
  ask<pa_sink_info>(
      *pulse_, [&found](const pa_sink_info& info) { found = sinkOf(info); },
      [&name](pa_context* context, pa_sink_info_cb_t answer, void* listing) {
        return pa_context_get_sink_info_by_name(context, name.c_str(), answer, listing);
      });
  return found;
}

std::vector<SoundServer::Sink> SoundServer::sinks() const {
  std::vector<Sink> found;
  ask<pa_sink_info>(
      *pulse_, [&found](const pa_sink_info& info) { found.push_back(sinkOf(info)); },
      [](pa_context* context, pa_sink_info_cb_t answer, void* listing) {
        return pa_context_get_sink_info_list(context, answer, listing);
      });
  return found;
}

// The server's details come in a single callback with no `last` marker, so `ask` does not fit; its
// thread and readiness checks are repeated here. A failed request calls back with null and leaves
// the name empty.
std::string SoundServer::defaultSink() const {
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse_->loop),
                       "the sound server is not asked from its own connection thread");
  struct Answer {
    Pulse* pulse;
    std::string sink;
    static void heard(pa_context*, const pa_server_info* info, void* self) {
      auto& answer = *static_cast<Answer*>(self);
      if (info != nullptr) answer.sink = text(info->default_sink_name);
      answer.pulse->signal();
    }
  };
  Answer answer{pulse_.get(), {}};
  PulseLocked locked(pulse_->loop);
  if (pa_context_get_state(pulse_->context) != PA_CONTEXT_READY) return {};
  pulseFinish(pulse_->loop,
              pa_context_get_server_info(pulse_->context, &Answer::heard, &answer));
  return answer.sink;
}

std::vector<SoundServer::Module> SoundServer::modules() const {
  std::vector<Module> found;
  ask<pa_module_info>(
      *pulse_,
      [&found](const pa_module_info& info) {
        found.push_back(Module{info.index, text(info.name), text(info.argument)});
      },
      [](pa_context* context, pa_module_info_cb_t answer, void* listing) {
        return pa_context_get_module_info_list(context, answer, listing);
      });
  return found;
}

std::vector<SoundServer::Client> SoundServer::clients() const {
  std::vector<Client> found;
  ask<pa_client_info>(
      *pulse_,
      [&found](const pa_client_info& info) {
        found.push_back(Client{info.index, properties(info.proplist)});
      },
      [](pa_context* context, pa_client_info_cb_t answer, void* listing) {
        return pa_context_get_client_info_list(context, answer, listing);
      });
  return found;
}

std::vector<SoundServer::SinkInput> SoundServer::sinkInputs() const {
  std::vector<SinkInput> found;
  ask<pa_sink_input_info>(
      *pulse_,
      [&found](const pa_sink_input_info& info) {
        found.push_back(SinkInput{
            info.index, info.client == PA_INVALID_INDEX ? std::nullopt : std::optional(info.client),
            info.sink, info.corked != 0, info.mute != 0});
      },
      [](pa_context* context, pa_sink_input_info_cb_t answer, void* listing) {
        return pa_context_get_sink_input_info_list(context, answer, listing);
      });
  return found;
}

namespace {

// The result of one order, filled on the connection thread. `succeeded` starts false, so an order
// whose callback never comes, as when the connection is lost, counts as failed.
struct Order {
  Pulse* pulse;
  bool succeeded = false;
  std::uint32_t index = PA_INVALID_INDEX;

  static void done(pa_context*, int success, void* self) {
    auto& order = *static_cast<Order*>(self);
    order.succeeded = success != 0;
    order.pulse->signal();
  }
  // Loading answers with the new module's index instead of a success flag, and the invalid index
  // stands for failure.
  static void loaded(pa_context*, std::uint32_t index, void* self) {
    auto& order = *static_cast<Order*>(self);
    order.index = index;
    order.succeeded = index != PA_INVALID_INDEX;
    order.pulse->signal();
  }
};

}  // namespace

// There is no readiness test as in `ask`: on a dead connection the order stays unsuccessful and
// the caller gets an error instead of an empty answer.
Expected<void> SoundServer::move(std::uint32_t sinkInput, std::uint32_t sink) const {
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse_->loop),
                       "the sound server is not ordered from its own connection thread");
  Order order{pulse_.get()};
  PulseLocked locked(pulse_->loop);
  pulseFinish(pulse_->loop, pa_context_move_sink_input_by_index(pulse_->context, sinkInput, sink,
                                                                &Order::done, &order));
  if (!order.succeeded) return lastFailure(*pulse_, "A sound stream could not be moved");
  return {};
}

Expected<void> SoundServer::mute(std::uint32_t sinkInput, bool muted) const {
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse_->loop),
                       "the sound server is not ordered from its own connection thread");
  Order order{pulse_.get()};
  PulseLocked locked(pulse_->loop);
  pulseFinish(pulse_->loop, pa_context_set_sink_input_mute(pulse_->context, sinkInput,
                                                           muted ? 1 : 0, &Order::done, &order));
  if (!order.succeeded) return lastFailure(*pulse_, "A sound stream could not be muted");
  return {};
}

Expected<std::uint32_t> SoundServer::loadModule(const std::string& name,
                                                const std::string& arguments) const {
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse_->loop),
                       "the sound server is not ordered from its own connection thread");
  Order order{pulse_.get()};
  PulseLocked locked(pulse_->loop);
  pulseFinish(pulse_->loop, pa_context_load_module(pulse_->context, name.c_str(), arguments.c_str(),
                                                   &Order::loaded, &order));
  if (!order.succeeded) return lastFailure(*pulse_, "The sound server did not load " + name);
  return order.index;
}

// The answer is waited for but its result is dropped, so a refusal, such as for a module already
// gone, is not reported.
void SoundServer::unloadModule(std::uint32_t index) const {
  TESSARY_PRECONDITION(!pa_threaded_mainloop_in_thread(pulse_->loop),
                       "the sound server is not ordered from its own connection thread");
  Order order{pulse_.get()};
  PulseLocked locked(pulse_->loop);
  pulseFinish(pulse_->loop, pa_context_unload_module(pulse_->context, index, &Order::done, &order));
}

// The old listener is moved out under the lock but destroyed after it is released, so whatever its
// captures do when they die does not run with the lock held.
void SoundServer::listen(Events events) {
  Events old;
  {
    PulseLocked locked(pulse_->loop);
    old = std::exchange(pulse_->events, std::move(events));
  }
}

}  // namespace Platform
