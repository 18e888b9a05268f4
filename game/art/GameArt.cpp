#include "game/art/GameArt.hpp"

#include "engine/render/SpriteAtlas.hpp"
#include "game/art/ArtCanvas.hpp"
#include "game/art/GameArtParts.hpp"

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <optional>
#include <system_error>
#include <thread>

namespace {

struct Painting {
    int width = 0, height = 0;
    std::function<void(ArtCanvas&)> paint;
};

struct Registry {
    bool registered = false;
    art::SpriteNameList names;
    std::vector<Painting> paintings;  // by registration index
    // Painted all at once, on several threads, the first time the atlas asks for any of them; each
    // atlas painter then only takes its finished pixels.
    std::once_flag paintedOnce;
    std::vector<std::optional<dv::Canvas32>> finished;
};

Registry& registry() {
    static Registry r;
    return r;
}

dv::Canvas32 paint(const Painting& p) {
    ArtCanvas canvas(p.width, p.height);
    p.paint(canvas);
    dv::Canvas32 out(p.width, p.height);
    canvas.CopyTo(out);
    return out;
}

// The painters share nothing mutable, so they can run side by side; the largest go first so the
// threads finish together.
void paintAll(Registry& r) {
    r.finished.assign(r.paintings.size(), std::nullopt);
    std::vector<std::size_t> order(r.paintings.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return r.paintings[a].width * r.paintings[a].height > r.paintings[b].width * r.paintings[b].height;
    });
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t i = next++; i < order.size(); i = next++)
            r.finished[order[i]] = paint(r.paintings[order[i]]);
    };
    unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
    std::vector<std::thread> pool;
    for (unsigned t = 1; t < threads; ++t) {
        try {
            pool.emplace_back(work);
        } catch (const std::system_error&) {
            break;  // no more threads to be had: the ones running (and this one) do the rest
        }
    }
    work();
    for (auto& t : pool) t.join();
}

}  // namespace

namespace art {

void Add(SpriteNameList& names, std::string name, int width, int height,
         std::function<void(ArtCanvas&)> painter, float pixelsPerUnit, dv::Vec2 pivot,
         std::array<float, 4> border) {
    Registry& r = registry();
    const std::size_t index = r.paintings.size();
    r.paintings.push_back({width, height, std::move(painter)});
    names.push_back(name);
    dv::SpriteAtlas::Register(
        std::move(name), width, height,
        [index](dv::Canvas32& target) {
            Registry& reg = registry();
            std::call_once(reg.paintedOnce, [&] { paintAll(reg); });
            std::optional<dv::Canvas32>& done = reg.finished[index];
            if (done && done->width() == target.width() && done->height() == target.height()) {
                target = std::move(*done);
            } else {
                // Asked again after its pixels were handed over: paint it here.
                target = paint(reg.paintings[index]);
            }
            done.reset();
        },
        pixelsPerUnit, pivot, border);
}

}  // namespace art

void RegisterGameArt() {
    Registry& r = registry();
    if (r.registered) return;
    r.registered = true;
    art::RegisterFieldArt(r.names);
    art::RegisterCharacterArt(r.names);
    art::RegisterEnemyArt(r.names);
    art::RegisterIconArt(r.names);
    art::RegisterUiArt(r.names);
    art::RegisterBackgroundArt(r.names);
}

std::vector<std::string> GameArt::SpriteNames() {
    RegisterGameArt();
    return registry().names;
}

bool GameArt::IsRegistered() {
    return registry().registered;
}
