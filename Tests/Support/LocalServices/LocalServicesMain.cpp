// Stand-ins for the maker's services on this computer, for trying the whole app with nothing
// leaving it: the hosted sign-in service, the web site's sign-in and legal pages, the content
// library and the clip service, all plain HTTP on 127.0.0.1. It prints the settings that point
// the app at them, then "ready", and a line for each sermon it receives; SIGTERM or SIGINT ends
// it. Usage: local_services --folder DIR [--port N].
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "LocalServices/Arguments.h"
#include "LocalServices/ClipStandIn.h"
#include "LocalServices/HostedSignIn.h"
#include "LocalServices/LibraryShelves.h"
#include "LocalServices/LocalUser.h"
#include "LocalServices/OutputLines.h"
#include "LocalServices/SignInPages.h"
#include "LocalServices/StandInPages.h"
#include "Support/Web/LocalWebServer.h"

namespace {

int refuse(const std::string& sentence) {
  std::fprintf(stderr, "local_services: %s\n", sentence.c_str());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace LocalServices;
  const auto read = Arguments::read(argc, argv);
  if (const auto* wrong = std::get_if<std::string>(&read)) return refuse(*wrong);
  const Arguments& arguments = std::get<Arguments>(read);
  std::error_code failure;
  const std::filesystem::path folder = std::filesystem::absolute(arguments.folder, failure);
  if (!failure) std::filesystem::create_directories(folder / "sent", failure);
  if (failure)
    return refuse("cannot use the folder " + arguments.folder.string() + ": " + failure.message());

  // The server's threads inherit this mask, so the signals that end the program reach only the
  // wait below.
  sigset_t ending;
  sigemptyset(&ending);
  sigaddset(&ending, SIGTERM);
  sigaddset(&ending, SIGINT);
  pthread_sigmask(SIG_BLOCK, &ending, nullptr);

  auto server = TestSupport::LocalWebServer::onPort(arguments.port);
  if (server->port() == 0) {
    return refuse("cannot listen on 127.0.0.1" +
                  (arguments.port ? ":" + std::to_string(arguments.port) + " (is it taken?)"
                                  : std::string(": no free port")));
  }
  OutputLines output(stdout);
  SignInCodes codes;
  const HostedSignIn signIn(*server, codes, folder);
  const SignInPages pages(*server, codes);
  answerStandInPages(*server);
  const LibraryShelves library(*server, folder);
  const ClipStandIn clips(*server, folder, output);

  const std::string origin = "http://127.0.0.1:" + std::to_string(server->port());
  output.say("QOV_SUPABASE_URL=" + origin + "/sb");
  output.say("QOV_WEB_URL=" + origin + "/web/");
  output.say("QOV_SUPABASE_PUBLISHABLE_KEY=" + std::string(publishableKey));
  output.say("Sent sermons are joined in " + clips.sentFolder().string());
  output.say("ready");

  int signal = 0;
  sigwait(&ending, &signal);
  // Ends at once: every change the services made is in the folder already, and taking the
  // server down in order waits seconds for the app's kept-alive connections to go idle.
  std::fflush(stdout);
  std::_Exit(0);
}
