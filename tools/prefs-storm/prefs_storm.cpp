// The writer and the checker behind tools/prefs-kill-storm.sh.
//
//   dv_prefs_storm write DIR FIRST   opens the record in DIR and writes "storm<i>" = 7i+1 for
//                                    i = FIRST, FIRST+1, ...; after each write returns, prints i on
//                                    its own line: the write is then acknowledged.
//   dv_prefs_storm check DIR ACKS    opens the record and counts the acknowledged writes listed in
//                                    the file ACKS that it does not hold; prints "lost N of M".
//   dv_prefs_storm fill DIR N        writes "base<i>" = i for i < N and starts once more, which backs
//                                    them up.
//   dv_prefs_storm base DIR N        prints how many of the N base keys are missing.

#include "engine/core/Log.hpp"
#include "engine/platform/PlayerPrefs.hpp"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

int usage() {
    std::fputs("usage: dv_prefs_storm write DIR FIRST | check DIR ACKS | fill DIR N | base DIR N\n", stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return usage();
    const std::string mode = argv[1];
    const std::string dir = argv[2];
    dv::Log::SetConsoleEnabled(false);
    if (!dv::PlayerPrefs::Open(dir)) {
        std::fprintf(stderr, "dv_prefs_storm: no store in %s\n", dir.c_str());
        return 1;
    }
    if (mode == "write") {
        for (long i = std::atol(argv[3]);; ++i) {
            dv::PlayerPrefs::SetInt("storm" + std::to_string(i), static_cast<int>(7 * i + 1));
            const std::string ack = std::to_string(i) + "\n";
            if (::write(1, ack.data(), ack.size()) != static_cast<ssize_t>(ack.size())) return 1;
        }
    }
    if (mode == "check") {
        std::ifstream acks(argv[3]);
        long acknowledged = 0, lost = 0;
        for (std::string line; std::getline(acks, line);) {
            // A line cut short by the kill was never acknowledged.
            if (line.empty() || acks.eof()) continue;
            const long i = std::atol(line.c_str());
            ++acknowledged;
            if (dv::PlayerPrefs::GetInt("storm" + std::to_string(i), -1) != static_cast<int>(7 * i + 1))
                ++lost;
        }
        std::printf("lost %ld of %ld\n", lost, acknowledged);
        return 0;
    }
    const int count = std::atoi(argv[3]);
    if (mode == "fill") {
        for (int i = 0; i < count; ++i) dv::PlayerPrefs::SetInt("base" + std::to_string(i), i);
        // The backup is made at a start: one more start puts the base keys in it.
        dv::PlayerPrefs::Close();
        dv::PlayerPrefs::Open(dir);
        dv::PlayerPrefs::Close();
        return 0;
    }
    if (mode == "base") {
        int missing = 0;
        for (int i = 0; i < count; ++i)
            missing += dv::PlayerPrefs::GetInt("base" + std::to_string(i), -1) != i;
        std::printf("%d\n", missing);
        return 0;
    }
    return usage();
}
