// citybus serve: the online services server (cloud saves, leaderboards,
// achievements, reviews) that a player or a club of players runs.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <string>

#include <CLI/CLI.hpp>

#include "../CommandRegistry.h"
#include "platform/storage/PersistentDataFolder.h"
#include "server/ServicesServer.h"

namespace {

// The member initialisers are the defaults: the parser overwrites a field only when its option is
// given. An empty data is not an error; RunServe then uses the "server" folder inside the game's
// data folder.
struct ServeOptions {
    std::string listen = "127.0.0.1:8650";
    std::string data;
    int threads = 64;
    bool log = false;
};

// The one instance lives until the program ends, because the parser keeps references to its fields
// and fills them in after the registration lambda has returned.
ServeOptions& Options() {
    static ServeOptions options;
    return options;
}

/// Splits "host:port" ("[::1]:port" for IPv6); false when it is not that.
bool SplitListen(const std::string& text, std::string& host, int& port) {
    // The last colon splits the text, so the colons inside an IPv6 address stay with the host:
    // "[::1]:8650" gives "[::1]", stripped to "::1" below, and port 8650. A missing host or port
    // is refused here. The host is written before the port is checked, so the outputs count only
    // when the result is true.
    const auto colon = text.rfind(':');
    if (colon == std::string::npos || colon == 0 || colon + 1 >= text.size()) return false;
    host = text.substr(0, colon);
    if (host.size() > 2 && host.front() == '[' && host.back() == ']')
        host = host.substr(1, host.size() - 2);
    const std::string digits = text.substr(colon + 1);
    // At most five digits keeps std::stoi from overflowing, and digits alone keeps out signs and
    // spaces. "99999" passes here and is refused by the range test below.
    if (digits.size() > 5 || digits.find_first_not_of("0123456789") != std::string::npos)
        return false;
    port = std::stoi(digits);
    return port >= 1 && port <= 65535;
}

/// Waits for Ctrl+C or a termination signal.
void WaitForStopSignal() {
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    int received = 0;
    // Relies on both signals being blocked in every thread. One that arrives while the server is
    // still starting stays pending and ends this wait at once.
    sigwait(&signals, &received);
}

int RunServe(const ServeOptions& given) {
    ServicesServer::Options options;
    if (!SplitListen(given.listen, options.host, options.port)) {
        std::fprintf(stderr, "citybus serve: --listen wants HOST:PORT, not \"%s\"\n",
                     given.listen.c_str());
        // Status 2 marks a wrong command line; failures of the run itself return 1.
        return 2;
    }
    options.dataDir = given.data.empty() ? PersistentDataFolder::Path() + "/server" : given.data;
    options.threads = given.threads;
    options.logRequests = given.log;
    std::error_code made;
    // With the error_code argument a failure comes back in made instead of as an exception, and a
    // folder that already exists leaves it clear.
    std::filesystem::create_directories(options.dataDir, made);
    if (made) {
        std::fprintf(stderr, "citybus serve: cannot create %s: %s\n", options.dataDir.c_str(),
                     made.message().c_str());
        return 1;
    }
    // Block the stop signals before the server's threads start, so they reach sigwait.
    sigset_t signals;
    sigemptyset(&signals);
    // These must be the same two signals WaitForStopSignal waits for.
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    ServicesServer server(options);
    std::string error;
    if (!server.Start(error)) {
        std::fprintf(stderr, "citybus serve: %s\n", error.c_str());
        return 1;
    }
    if (!ServicesServer::IsLoopback(options.host))
        std::printf("citybus serve: listening on %s, reachable from other machines\n",
                    options.host.c_str());
    std::printf("citybus serve: %s, data in %s/%s (Ctrl+C stops)\n", server.Address().c_str(),
                options.dataDir.c_str(), ServicesServer::kDatabaseFileName);
    // Output to a pipe or file is buffered, so without the flush these lines could stay unseen for
    // as long as the server runs.
    std::fflush(stdout);
    WaitForStopSignal();
    server.Stop();
    std::printf("citybus serve: stopped\n");
    return 0;
}

CommandRegistration serveCommand{[](CLI::App& app, int& exitCode) {
    CLI::App* command = app.add_subcommand(
        "serve", "Run the online services server: cloud saves, leaderboards, reviews");
    ServeOptions& options = Options();
    command->add_option("--listen", options.listen,
                        "HOST:PORT to listen on (default 127.0.0.1:8650, this machine only)");
    command->add_option("--data", options.data,
                        "Folder of the server's database (default <data folder>/server)");
    command->add_option("--threads", options.threads, "Threads serving requests")
        ->check(CLI::Range(1, 1024));
    command->add_flag("--log", options.log, "Log every request (method, path, status)");
    command->callback([&exitCode] { exitCode = RunServe(Options()); });
}};

}  // namespace
