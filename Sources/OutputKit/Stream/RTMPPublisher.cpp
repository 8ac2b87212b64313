/*
 * Drives one publishing attempt as a state machine whose phases advance only on the server's
 * answers. Bytes from the connection pass through receiveNext() and received(), first to the
 * handshake and then through the reader to handle() and command(), which send the next request and
 * move the phase on. Everything outgoing passes through raw(), which keeps the byte counts.
 * Refusals, deadlines and lost connections meet in end(), while cut() and close() are the owner's
 * ways out. Each sets the closed phase through finish(), after which late callbacks find nothing
 * to do.
 */
#include "OutputKit/Stream/RTMPPublisher.h"

#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "OutputKit/Stream/AMF0.h"
#include "OutputKit/Stream/RTMPHandshake.h"
#include "OutputKit/Stream/RTMPMetadata.h"
#include "Platform/Net/TcpConnection.h"
#include "Platform/Net/TlsError.h"

namespace OutputKit {

namespace {

using Reason = RTMPPublisher::End::Reason;
using Kind = RTMPMessage::Kind;

constexpr std::size_t largestReceive = 65'536;

// Transaction numbers of the commands, fixed, never counted.
enum Transaction : int {
  // A reply carries the number of the command it answers, which is how command() pairs the two.
  // Each command goes out at most once in an attempt, so fixed numbers cannot clash.
  connectTransaction = 1,
  releaseTransaction = 2,
  fcPublishTransaction = 3,
  createTransaction = 4,
  publishTransaction = 5,
  fcUnpublishTransaction = 6,
  deleteTransaction = 7,
};

// A text shorter than the start gives a shorter substr and compares unequal, so no length check is
// needed here.
bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// The length is compared first because the subtraction is unsigned and would wrap for a shorter
// text.
bool endsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// What a command from the server says, read leniently: missing values are absent.
struct Reply {
  std::string name;
  std::optional<double> transaction;
  std::string code;
  bool error = false;
  // The fourth value when it is a number rather than an information object: the answer to
  // "createStream" carries the new stream's id there.
  std::optional<double> fourth;
  // The bytes broke off before the information object could be read: whatever it said,
  // error or not, is lost.
  bool informationLost = false;
  // An absent transaction equals no number, so a reply without one never matches.
  bool isTransaction(int number) const { return transaction == static_cast<double>(number); }
};

// Gives nothing unless the first value is a string. For example "_result", 4, null, 1 gives the
// name "_result", transaction 4, an empty code and a fourth value of 1.
std::optional<Reply> readReply(const Bytes& payload) {
  const AMF0::Decoded decoded = AMF0::decodeAll(payload);
  const std::vector<AMF0>& values = decoded.values;
  if (values.empty() || !values[0].string()) return std::nullopt;
  Reply reply;
  reply.name = std::string(*values[0].string());
  if (values.size() >= 2) reply.transaction = values[1].number();
  const AMF0 info = values.size() >= 4 ? values[3] : AMF0::null();
  if (const AMF0* code = info["code"]; code && code->string()) {
    reply.code = std::string(*code->string());
  }
  const AMF0* level = info["level"];
  // A refusal shows itself either in the command's name or in the level of its information object,
  // as an "onStatus" does.
  reply.error = reply.name == "_error" || (level && level->string() == "error");
  reply.fourth = info.number();
  // Only a payload that broke off counts as lost. One that decoded whole but has fewer than four
  // values simply had no information to give.
  reply.informationLost = !decoded.whole && values.size() < 4;
  return reply;
}

// The span looks into the list's own array, which lives only until the caller's full expression
// ends, so the message must be built within it. Stream 0 carries the commands that belong to the
// connection.
RTMPMessage commandOf(std::initializer_list<AMF0> values, std::uint32_t stream = 0) {
  return RTMPMessage::command(std::span(values.begin(), values.size()), stream);
}

}  // namespace

std::shared_ptr<Platform::Connection> RTMPPublisher::connectionFor(const RTMPAddress& address,
                                                                   std::optional<Bytes> trusted,
                                                                   Platform::TaskQueue& queue) {
  // A port of 0 is replaced by 1935, RTMP's registered port.
  Platform::NetEndpoint endpoint{address.host,
                                 address.port == 0 ? std::uint16_t{1935} : address.port};
  std::optional<Platform::TlsOptions> tls;
  // The pinned certificate is used only for a secure address; for a plain one the options stay
  // empty and it is ignored.
  if (address.secure) tls = Platform::TlsOptions{std::move(trusted)};
  return std::make_shared<Platform::TcpConnection>(queue, std::move(endpoint),
                                                   Platform::TcpOptions{true, phaseSeconds}, tls);
}

// The address is copied, not moved, into the first argument: connectionFor reads it in the same
// call, and the order in which arguments are evaluated is not fixed.
RTMPPublisher::RTMPPublisher(RTMPAddress address, std::string key, Description description,
                             std::optional<Bytes> trusted, Platform::TaskQueue& queue,
                             EventHandler onEvent)
    : RTMPPublisher(address, std::move(key), description,
                    connectionFor(address, std::move(trusted), queue), queue, std::move(onEvent)) {}

RTMPPublisher::RTMPPublisher(RTMPAddress address, std::string key, Description description,
                             std::shared_ptr<Platform::Connection> connection,
                             Platform::TaskQueue& queue, EventHandler onEvent)
    : address_(std::move(address)),
      key_(std::move(key)),
      description_(description),
      queue_(queue),
      onEvent_(std::move(onEvent)),
      connection_(std::move(connection)) {}

RTMPPublisher::~RTMPPublisher() {
  deadline_.cancel();
  // A closed publisher leaves its connection alone, because after close() the last bytes may still
  // be on their way. In any other phase the connection is cancelled, and no event is sent.
  if (phase_ != Phase::closed) {
    connection_->setStateHandler({});
    connection_->cancel();
  }
}

void RTMPPublisher::start() {
  if (phase_ != Phase::idle) return;
  // The phase is set before arm(), which remembers the current phase as the one its deadline
  // applies to. Every later change of phase keeps this order.
  phase_ = Phase::opening;
  arm();
  connection_->setStateHandler(
      weakly([this](Platform::Connection::State state,
                    const std::optional<Platform::Failure>& failure) { stateChanged(state, failure); }));
  connection_->start();
}

// The first state other than failed that arrives while opening starts the handshake. In later
// phases only a failure matters here.
void RTMPPublisher::stateChanged(Platform::Connection::State state,
                                 const std::optional<Platform::Failure>& failure) {
  if (state == Platform::Connection::State::failed) {
    // A refused certificate ends the attempt as unreachable, as any failure to connect does,
    // but says why: it is no network outage.
    if (failure && failure->code == Platform::TlsError::certificateRefused) {
      end(End::refusedCertificate(failure->sentence));
    } else {
      lost(false);
    }
  } else if (phase_ == Phase::opening) {
    phase_ = Phase::handshake;
    arm();
    // The opening bytes are the version followed by our handshake block, sent together without
    // waiting for the server.
    Bytes hello = {RTMPHandshake::version};
    const Bytes block = RTMPHandshake::block();
    hello.insert(hello.end(), block.begin(), block.end());
    raw(std::move(hello));
    receiveNext();
  }
}

// Keeps one receive outstanding and asks again only after its bytes are handled. Bytes that come
// along with a failure or the end of the stream are handled first, so a refusal in them decides
// the reason before lost() can.
void RTMPPublisher::receiveNext() {
  connection_->receive(1, largestReceive, weakly([this](Platform::Connection::Received got) {
                         if (phase_ == Phase::closed) return;
                         if (!got.data.empty()) {
                           received(got.data);
                           // Handling the bytes may have ended the attempt, and then no further
                           // receive may be asked for.
                           if (phase_ == Phase::closed) return;
                         }
                         if (got.failure) {
                           lost(false);
                         } else if (got.complete) {
                           lost(true);
                         } else {
                           receiveNext();
                         }
                       }));
}

void RTMPPublisher::received(const Bytes& data) {
  if (phase_ == Phase::handshake) {
    handshakeBytes(data);
    return;
  }
  for (const RTMPMessage& message : reader_.read(data)) {
    handle(message);
    if (phase_ == Phase::closed) return;
  }
  // Checked after the messages, so those completed before the unreadable bytes still take effect.
  if (reader_.broken()) {
    end(phase_ == Phase::publishing ? End::dropped(true) : End::of(Reason::noAnswer));
    return;
  }
  // With a window of 1,000,000, an acknowledgement goes out once 1,000,000 bytes have arrived
  // since the last one. The count starts after the handshake and is kept in 64 bits, and only the
  // value sent is cut to 32, so the comparison survives the wrap at 4 GiB.
  if (window_ > 0 && reader_.received() - acknowledged_ >= window_) {
    acknowledged_ = reader_.received();
    sendMessage(RTMPMessage::control(Kind::acknowledgement,
                                     static_cast<std::uint32_t>(reader_.received())));
  }
}

// Collects bytes until the server's whole answer is there, however it was split, and judges the
// version only then.
void RTMPPublisher::handshakeBytes(const Bytes& data) {
  handshake_.insert(handshake_.end(), data.begin(), data.end());
  if (handshake_.size() < RTMPHandshake::answer) return;
  if (handshake_[0] != RTMPHandshake::version) {
    end(End::of(Reason::serverRefused));
    return;
  }
  // The server's own block, which follows its version byte, is sent back to complete the
  // handshake.
  raw(Bytes(handshake_.begin() + 1, handshake_.begin() + 1 + RTMPHandshake::size));
  // Bytes beyond the answer already belong to the message stream. They are copied out before the
  // buffer is emptied and read only once the phase has changed, or received() would treat them as
  // handshake again.
  const Bytes rest(handshake_.begin() + RTMPHandshake::answer, handshake_.end());
  handshake_ = Bytes();
  phase_ = Phase::connecting;
  arm();
  // This must precede "connect", since later messages are cut into chunks of this size and the
  // server would otherwise split them wrongly.
  sendMessage(RTMPMessage::control(Kind::setChunkSize, chunkSize));
  sendMessage(commandOf({AMF0::string("connect"), AMF0::number(connectTransaction),
                         AMF0::object({
                             {"app", AMF0::string(address_.app)},
                             {"type", AMF0::string("nonprivate")},
                             {"flashVer", AMF0::string("FMLE/3.0 (compatible; Tessary)")},
                             {"tcUrl", AMF0::string(address_.url)},
                         })}));
  if (!rest.empty()) received(rest);
}

void RTMPPublisher::handle(const RTMPMessage& message) {
  const auto kind = message.kind();
  if (!kind) return;
  const auto& payload = message.payload;
  // Reads at most four bytes, so a shorter payload is never read past its end.
  const auto firstFour = [&payload] {
    return static_cast<std::uint32_t>(
        bigEndian(std::span(payload).first(std::min<std::size_t>(payload.size(), 4))));
  };
  switch (*kind) {
    case Kind::userControl:
      // A ping is event type 6 with a four-byte timestamp. The pong is type 7 and must return the
      // same four bytes.
      if (payload.size() >= 6 && payload[0] == 0x00 && payload[1] == 0x06) {
        Bytes pong = {0x00, 0x07};
        pong.insert(pong.end(), payload.begin() + 2, payload.begin() + 6);
        sendMessage(RTMPMessage(Kind::userControl, 0, 0, std::move(pong)));
      }
      break;
    case Kind::windowSize:
      // A window of 0 turns acknowledgements off in received().
      window_ = firstFour();
      break;
    case Kind::peerBandwidth:
      sendMessage(RTMPMessage::control(Kind::windowSize, firstFour()));
      break;
    case Kind::command:
      command(message);
      break;
    // Other kinds need no answer; a Set Chunk Size has already been applied by the reader.
    default:
      break;
  }
}

// Each phase first looks for the answer it waits for and returns once it has dealt with it. A
// break leads to the check at the end, which catches refusals tied to no awaited command.
void RTMPPublisher::command(const RTMPMessage& message) {
  const std::optional<Reply> reply = readReply(message.payload);
  if (!reply) return;
  const AMF0 nothing = AMF0::null();
  switch (phase_) {
    case Phase::connecting:
      if (reply->isTransaction(connectTransaction)) {
        // A "_result" that broke off before its information object may have been a refusal.
        if (reply->name != "_result" || reply->error || reply->informationLost) {
          end(End::of(Reason::serverRefused));
          return;
        }
        phase_ = Phase::creating;
        arm();
        // The three commands go out together, but only the answer to "createStream" moves the
        // attempt on. Replies to the first two are not waited for.
        sendMessage(commandOf({AMF0::string("releaseStream"), AMF0::number(releaseTransaction),
                               nothing, AMF0::string(key_)}));
        sendMessage(commandOf({AMF0::string("FCPublish"), AMF0::number(fcPublishTransaction),
                               nothing, AMF0::string(key_)}));
        sendMessage(
            commandOf({AMF0::string("createStream"), AMF0::number(createTransaction), nothing}));
        return;
      }
      break;
    case Phase::creating:
      if (reply->isTransaction(createTransaction)) {
        const std::optional<double> id = reply->fourth;
        // The id must be a whole number that fits 32 bits, or the cast below would change it or be
        // undefined. 1.0 passes; 1.5, -1 and a missing id are refused, and so is NaN, which is
        // unequal even to itself.
        if (reply->name != "_result" || !id || *id != std::floor(*id) || *id < 0 ||
            *id > 4'294'967'295.0) {
          end(End::of(Reason::serverRefused));
          return;
        }
        stream_ = static_cast<std::uint32_t>(*id);
        phase_ = Phase::asking;
        arm();
        sendMessage(commandOf({AMF0::string("publish"), AMF0::number(publishTransaction), nothing,
                               AMF0::string(key_), AMF0::string("live")},
                              stream_));
        return;
      }
      break;
    case Phase::asking:
      // The answer is matched by name as well as by number, because an "onStatus" need not repeat
      // the number of "publish". A status that neither starts nor refuses is passed over, and the
      // deadline keeps running.
      if (reply->name == "onStatus" || reply->isTransaction(publishTransaction)) {
        if (reply->code == "NetStream.Publish.Start") {
          // The phase changes and the metadata goes out before the event, so an owner who calls
          // send() from its handler is accepted and its media follows the metadata.
          phase_ = Phase::publishing;
          deadline_.cancel();
          if (description_.announces) {
            sendMessage(RTMPMessage(Kind::data, stream_, 0, metadataPayload(description_)));
          }
          onEvent_(Event::publishing());
        } else if (reply->error || startsWith(reply->code, "NetStream.Publish.")) {
          end(End::of(Reason::keyRefused));
        }
        return;
      }
      break;
    case Phase::publishing:
      if (reply->name == "onStatus" &&
          (reply->error || startsWith(reply->code, "NetStream.Unpublish") ||
           startsWith(reply->code, "NetStream.Publish.") || endsWith(reply->code, ".Closed"))) {
        end(End::of(Reason::unpublished));
      }
      return;
    default:
      return;
  }
  // Connecting, creating or asking, and no row of their own applied.
  const bool early = !reply->transaction || *reply->transaction <= 1;
  // An error numbered 2 or 3 answers "releaseStream" or "FCPublish" and is let pass, since
  // publishing can go on without them. An error numbered 0 or 1, or with no number, ends the
  // attempt.
  if (reply->name == "close" || (reply->error && early)) {
    end(End::of(phase_ == Phase::asking ? Reason::keyRefused : Reason::serverRefused));
  }
}

void RTMPPublisher::arm() {
  deadline_.cancel();
  const Phase armed = phase_;
  deadline_ = queue_.after(phaseSeconds, weakly([this, armed] {
                             // A deadline that fires after its phase has passed does nothing, even
                             // if cancelling it came too late.
                             if (phase_ != armed) return;
                             const bool early =
                                 armed == Phase::opening || armed == Phase::handshake;
                             end(End::of(early ? Reason::unreachable : Reason::noAnswer));
                           }));
}

// Turns a lost connection into a reason by how far the attempt had come. A server that closes
// while "publish" is unanswered has refused the key, whereas a network failure at the same point
// is no answer.
void RTMPPublisher::lost(bool byServer) {
  switch (phase_) {
    case Phase::opening:
    case Phase::handshake:
      end(End::of(Reason::unreachable));
      break;
    case Phase::connecting:
    case Phase::creating:
      end(End::of(byServer ? Reason::serverRefused : Reason::noAnswer));
      break;
    case Phase::asking:
      end(End::of(byServer ? Reason::keyRefused : Reason::noAnswer));
      break;
    case Phase::publishing:
      end(End::dropped(byServer));
      break;
    case Phase::idle:
    case Phase::closed:
      break;
  }
}

// The state handler is removed before the callers cancel the connection, so that its ending is not
// reported back as a failure.
void RTMPPublisher::finish() {
  phase_ = Phase::closed;
  deadline_.cancel();
  connection_->setStateHandler({});
}

// The first ending wins and later ones are ignored, so the owner hears of at most one. The event
// comes last, when the publisher is already closed.
void RTMPPublisher::end(End ending) {
  if (phase_ == Phase::closed) return;
  finish();
  connection_->cancel();
  onEvent_(Event::endedWith(ending));
}

void RTMPPublisher::cut() {
  if (phase_ == Phase::closed) return;
  const bool wasPublishing = phase_ == Phase::publishing;
  finish();
  connection_->forceCancel();
  onEvent_(Event::endedWith(wasPublishing ? End::dropped(false) : End::of(Reason::unreachable)));
}

void RTMPPublisher::close() {
  if (phase_ == Phase::closed) return;
  const AMF0 nothing = AMF0::null();
  if (phase_ == Phase::publishing) {
    // These must be sent before sendFinal() ends our side of the connection.
    sendMessage(commandOf({AMF0::string("FCUnpublish"), AMF0::number(fcUnpublishTransaction),
                           nothing, AMF0::string(key_)}));
    sendMessage(commandOf({AMF0::string("deleteStream"), AMF0::number(deleteTransaction), nothing,
                           AMF0::number(stream_)}));
  }
  finish();
  // The connection, not the publisher, is kept until its last bytes went or the time is up,
  // so an owner may let the publisher go at once. Only the timer holds it: a connection kept by
  // its own completion would outlive a queue that ends first, and report to it when gone.
  const std::shared_ptr<Platform::Connection> connection = connection_;
  connection->sendFinal(
      [weak = std::weak_ptr(connection)](const std::optional<Platform::Failure>&) {
        if (const auto still = weak.lock()) still->cancel();
      });
  queue_.after(closeSeconds, [connection] { connection->cancel(); });
}

void RTMPPublisher::sendMessage(const RTMPMessage& message) { raw(message.chunks(chunkSize)); }

// The size is taken before the bytes are moved away. If 100 bytes are handed over and fail,
// pending returns to where it was, handed keeps the 100 and sent gains nothing.
void RTMPPublisher::raw(Bytes bytes) {
  const auto count = static_cast<std::int64_t>(bytes.size());
  pendingBytes_ += count;
  handedBytes_ += count;
  connection_->send(std::move(bytes),
                    weakly([this, count](const std::optional<Platform::Failure>& failure) {
                      pendingBytes_ -= count;
                      if (!failure) sentBytes_ += count;
                    }));
}

bool RTMPPublisher::send(RTMPMessage::Kind kind, Bytes body, std::uint32_t timestamp) {
  // The phase is checked first: before publishing there is no stream to send on, and after closing
  // nothing may follow the final bytes.
  if (phase_ != Phase::publishing || body.size() > RTMPMessage::largestPayload) return false;
  sendMessage(RTMPMessage(kind, stream_, timestamp, std::move(body)));
  return true;
}

std::int64_t RTMPPublisher::waitingBytes() const {
  return pendingBytes_ + connection_->unsent().below;
}

}  // namespace OutputKit
