/*
 * Hands http, https and market URLs to the desktop's opener and refuses the rest. Url::Open checks
 * with IsAllowed before anything else, so neither the test opener nor the spawned process receives
 * a refused URL. Without a test opener, true means only that the process was started, not that a
 * page was shown.
 */
#include "engine/platform/Url.hpp"

#include "engine/core/Log.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <system_error>
#include <thread>

extern char** environ;

namespace dv {
namespace {

std::function<bool(const std::string&)>& TestOpener() {
    static std::function<bool(const std::string&)> opener;
    return opener;
}

std::string LowerScheme(std::string_view url) {
    const auto colon = url.find(':');
    if (colon == std::string_view::npos || colon == 0) return {};
    std::string scheme(url.substr(0, colon));
    const bool wellFormed = std::isalpha(static_cast<unsigned char>(scheme[0])) &&
                            std::all_of(scheme.begin(), scheme.end(), [](char c) {
                                const auto u = static_cast<unsigned char>(c);
                                return std::isalnum(u) || c == '+' || c == '-' || c == '.';
                            });
    if (!wellFormed) return {};
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); });
    return scheme;
}

// Linux desktops: xdg-open, the URL as its only argument and no shell in between. An Android build
// would call SDL_OpenURL here instead.
bool SpawnOpener(const std::string& url) {
    posix_spawn_file_actions_t actions;
    if (posix_spawn_file_actions_init(&actions) != 0) return false;
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::string program = "xdg-open";
    std::string argument = url;
    // posix_spawnp takes pointers to mutable characters, hence the local copies, which must
    // outlive the call. The null entry ends the list.
    std::array<char*, 3> argv = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, so errno is not consulted.
    if (error != 0) {
        Log::Warning("Url: could not start xdg-open: " + std::system_category().message(error));
        return false;
    }
    // xdg-open may run as long as the browser it starts; a waiting thread reaps it whenever it ends,
    // without blocking the frame.
    try {
        // pid is captured by value because the detached thread outlives this function.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    } catch (const std::system_error&) {
        Log::Warning("Url: could not start a thread to reap xdg-open; it stays a zombie until exit");
    }
    return true;
}

}  // namespace

bool Url::IsAllowed(std::string_view url) {
    const bool hasSpaceOrControl = std::any_of(url.begin(), url.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        // Without the unsigned cast, bytes from 0x80 up could be negative and be refused as
        // control characters.
        return u <= 0x20 || u == 0x7F;
    });
    if (hasSpaceOrControl) return false;
    const std::string scheme = LowerScheme(url);
    return scheme == "http" || scheme == "https" || scheme == "market";
}

bool Url::Open(std::string_view url) {
    if (!IsAllowed(url)) {
        Log::Warning("Url: refused to open a URL that is not http, https or market, or not well formed");
        return false;
    }
    const std::string text(url);
    // An installed test opener replaces the process entirely, and its answer is returned
    // unchanged.
    if (TestOpener()) return TestOpener()(text);
    return SpawnOpener(text);
}

void Url::setOpenerForTests(std::function<bool(const std::string&)> opener) {
    TestOpener() = std::move(opener);
}

}  // namespace dv
