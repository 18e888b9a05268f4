/*
 * Turns the command line into an options struct, or into an error message that the caller prints
 * with the usage text. One pass reads the arguments from left to right, and a flag that needs a
 * value consumes the argument after it, except for the ad mode, which is joined by an equals sign.
 * A repeated flag overwrites the earlier value. Rules between flags are checked after the pass,
 * and the first error found ends the parsing.
 */
#include "app/Options.hpp"

#include <charconv>
#include <limits>

namespace {

// Succeeds only if the whole text is a number within the inclusive range; otherwise out keeps its
// old value. std::from_chars skips no leading spaces and takes no plus sign, so ' 5' and '+5'
// fail, and a number too large for T comes back as an error code.
template <class T>
bool ParseNumber(const std::string& text, T& out, T min, T max) {
    if (text.empty()) return false;
    T value{};
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Comparing the end pointer catches trailing characters: '60x' yields 60 but stops at the 'x',
    // so it is refused.
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    if (value < min || value > max) return false;
    out = value;
    return true;
}

}  // namespace

// The 3600 frames quoted here repeat the default in the run loop's constant, so the two have to
// change together.
std::string UsageText() {
    return "Usage: dragon-volley [options]\n"
           "  --headless          run without a window (offscreen renderer, no sound)\n"
           "  --frames N          stop after N frames (a headless run without --autoplay stops after\n"
           "                      3600; an autoplayed run plays to its end)\n"
           "  --seed N            seed the random numbers\n"
           "  --data-dir DIR      keep the player record in DIR (a headless --autoplay run without it\n"
           "                      keeps its record in memory)\n"
           "  --scene NAME        start in scene NAME instead of the splash\n"
           "  --screenshot FILE   write a PNG of the last frame (with --frames)\n"
           "  --autoplay          let the bot play (as fast as possible with --headless)\n"
           "  --runs N            with --autoplay: play N runs of the whole game from the splash\n"
           "  --stage N           start a run of stage N\n"
           "  --boss              with --stage: the run is a boss stage\n"
           "  --character ID      play with character ID\n"
           "  --ads=MODE          ad stand-in: fill, noload, noshow, failopen\n"
           "  --speed 1|2|4       the bot plays its volleys at this speed\n"
           "  --record FILE       write the run's seed and aims to FILE\n"
           "  --replay FILE       play a recorded run back headless\n"
           "  --help              show this text\n";
}

ParseResult ParseOptions(const std::vector<std::string>& args) {
    ParseResult result;
    Options& o = result.options;
    // Returns a copy of the result with the message set, so a branch can fail in one statement.
    // Options read before the error stay in that copy, which is why callers look at the error
    // first.
    auto fail = [&](std::string message) {
        result.error = std::move(message);
        return result;
    };
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // Takes the next argument and moves the index past it. An argument starting with two
        // dashes counts as a missing value, so '--frames --headless' fails instead of swallowing
        // the second flag. A single dash passes, so '-5' reaches the number check and is refused
        // there.
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) return false;
            out = args[++i];
            return true;
        };
        // A flag naming a file, a folder or a scene: an empty name is as wrong as a missing one.
        auto name = [&](std::string& out) { return value(out) && !out.empty(); };
        std::string v;
        if (arg == "--help" || arg == "-h") {
            // Reading goes on after this flag, so a bad argument elsewhere is still reported as an
            // error.
            o.help = true;
        } else if (arg == "--headless") {
            o.headless = true;
        } else if (arg == "--autoplay") {
            o.autoplay = true;
        } else if (arg == "--boss") {
            o.boss = true;
        } else if (arg == "--frames") {
            int n = 0;
            // When the value is missing, v is still empty and the message shows a pair of quotes
            // with nothing between them.
            if (!value(v) || !ParseNumber(v, n, 1, std::numeric_limits<int>::max()))
                return fail("--frames needs a positive whole number, got '" + v + "'");
            o.frames = n;
        } else if (arg == "--seed") {
            std::uint64_t n = 0;
            if (!value(v) || !ParseNumber(v, n, std::uint64_t{0}, std::numeric_limits<std::uint64_t>::max()))
                return fail("--seed needs a whole number, got '" + v + "'");
            o.seed = n;
        } else if (arg == "--runs") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n, 1, 100000))
                return fail("--runs needs a positive whole number, got '" + v + "'");
            o.runs = n;
        } else if (arg == "--stage") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n, 0, 100000))
                return fail("--stage needs a stage number, got '" + v + "'");
            o.stage = n;
        } else if (arg == "--character") {
            int n = 0;
            if (!value(v) || !ParseNumber(v, n, 0, 100000))
                return fail("--character needs a character id, got '" + v + "'");
            o.character = n;
        } else if (arg == "--data-dir") {
            if (!name(o.dataDir)) return fail("--data-dir needs a folder");
        } else if (arg == "--scene") {
            if (!name(o.scene)) return fail("--scene needs a scene name");
        } else if (arg == "--screenshot") {
            if (!name(o.screenshot)) return fail("--screenshot needs a file name");
        } else if (arg == "--speed") {
            int n = 0;
            // The range lets 1 to 4 through and the extra test takes out 3.
            if (!value(v) || !ParseNumber(v, n, 1, 4) || n == 3)
                return fail("--speed must be 1, 2 or 4, got '" + v + "'");
            o.speed = n;
        } else if (arg == "--record") {
            if (!name(o.record)) return fail("--record needs a file name");
        } else if (arg == "--replay") {
            if (!name(o.replay)) return fail("--replay needs a file name");
        } else if (arg.rfind("--ads=", 0) == 0) {
            // The prefix is six characters long, so '--ads=noload' leaves 'noload'. A bare '--ads'
            // does not match this branch and ends as an unknown option.
            o.ads = arg.substr(6);
            if (o.ads != "fill" && o.ads != "noload" && o.ads != "noshow" && o.ads != "failopen")
                return fail("--ads must be fill, noload, noshow or failopen, got '" + o.ads + "'");
        } else {
            return fail("unknown option '" + arg + "'");
        }
    }
    // Checked only now, so '--boss --stage 3' and '--stage 3 --boss' are treated alike.
    if (o.boss && !o.stage) return fail("--boss needs --stage");
    if (o.runs && !o.autoplay) return fail("--runs needs --autoplay");
    if (o.runs && o.stage) return fail("--runs plays from the splash; it cannot be given with --stage");
    return result;
}
