// Synthesises every sound clip of the game into one folder: dv_soundgen <dir> [--stats]
#include "ClipList.hpp"
#include "Levels.hpp"
#include "WavWriter.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

using namespace soundgen;

// The largest step across the loop seam next to the largest step inside the loop: a seam that
// is no bigger than the steps the music makes anyway cannot click.
void printSeam(const Wave& w) {
    double inside = 0.0;
    for (std::size_t i = 1; i < w.size(); ++i)
        inside = std::max(inside, static_cast<double>(std::fabs(w.data[i] - w.data[i - 1])));
    const double seam = std::fabs(w.data.front() - w.data.back());
    std::printf("    seam step %.4f, largest step inside %.4f\n", seam, inside);
}

// Ten block breaks 25 ms apart, the densest burst a volley makes, mixed as the device would.
void printBurst() {
    const auto& clips = AllClips();
    Wave mix(44100, 1.0);
    int n = 0;
    for (const auto& c : clips) {
        if (c.name.find("_destory") == std::string::npos || n >= 10) continue;
        Wave w = c.make();
        Normalise(w, c.level);
        const std::size_t at = static_cast<std::size_t>(n * 0.025 * mix.rate);
        for (std::size_t i = 0; i < w.size() && at + i < mix.size(); ++i) mix.data[at + i] += w.data[i];
        ++n;
    }
    const LevelStats s = Measure(mix);
    std::printf("burst of %d block breaks: peak %.1f dBFS\n", n, GainToDb(s.peak));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: dv_soundgen <output dir> [--stats]\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const bool stats = argc > 2 && std::strcmp(argv[2], "--stats") == 0;
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) {
        std::fprintf(stderr, "soundgen: cannot create %s: %s\n", dir.string().c_str(), ec.message().c_str());
        return 1;
    }
    int written = 0;
    for (const auto& clip : AllClips()) {
        Wave w = clip.make();
        Normalise(w, clip.level);
        if (!WriteWav(dir / (clip.name + ".wav"), w)) {
            std::fprintf(stderr, "soundgen: cannot write %s.wav\n", clip.name.c_str());
            return 1;
        }
        ++written;
        if (stats) {
            const LevelStats s = Measure(w);
            std::printf("%-36s %6.2fs peak %6.1f dBFS  rms %6.1f  loudest50ms %6.1f\n", clip.name.c_str(),
                        w.seconds(), GainToDb(s.peak), GainToDb(s.rms), GainToDb(s.loudest));
            if (clip.level == Level::Music) printSeam(w);
        }
    }
    if (stats) printBurst();
    std::printf("soundgen: wrote %d clips to %s\n", written, dir.string().c_str());
    return 0;
}
