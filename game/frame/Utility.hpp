#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Random.hpp"

#include <cstddef>
#include <random>
#include <string>
#include <string_view>
#include <vector>

// Small helpers shared by every screen.
class Utility {
  public:
    Utility() = delete;

    // The number with group separators and no decimals ("{0:n0}"): 1234567 -> "1,234,567".
    static std::string ChangeThousandsSeparator(int myScore);
    // A label such as "x12" or "+950". (Written out, not `"x" + text`: GCC 12 warns falsely on that form
    // when it inlines it.)
    static std::string Prefixed(std::string_view prefix, std::string_view text);

    // "#RRGGBB", "0xRRGGBBAA" and the like: every "0x" and every "#" is removed, then channels are read
    // two hex digits each; alpha only when exactly 8 characters remain, else opaque.
    // Text that is not hex or is shorter than 6 characters is a programmer's mistake (callers pass
    // fixed colours): it is logged as an error and answers opaque white, the tint that changes nothing.
    static dv::Color HexToColor(std::string_view hex);
    // "RRGGBBAA", upper-case.
    static std::string ColorToHex(dv::Color color);

    // value mod count in 0..count-1, also for a negative value (count > 0): picks an entry of a list
    // that repeats, whatever number indexes it.
    static int PositiveMod(int value, int count) {
        const int r = value % count;
        return r < 0 ? r + count : r;
    }
    // Shorter directions than this have no direction: aiming and launching treat them as none.
    static constexpr float kZeroLength = 0.00001f;

    // A new list with the input's items in random order; the input is left empty. Draws from a
    // generator made for the call, seeded from the game's generator so a seeded run repeats.
    template <class T>
    static std::vector<T> ShuffleList(std::vector<T>& inputList) {
        std::mt19937_64 random(dv::Random::Engine()());
        std::vector<T> result;
        result.reserve(inputList.size());
        while (!inputList.empty()) {
            std::uniform_int_distribution<std::size_t> pick(0, inputList.size() - 1);
            const std::size_t index = pick(random);
            result.push_back(std::move(inputList[index]));
            inputList.erase(inputList.begin() + static_cast<std::ptrdiff_t>(index));
        }
        return result;
    }

    // The first sprite with this name, else null. Works for anything held by pointer that has a
    // name, as a `name` field (dv::Sprite) or a `name()` accessor (scene objects).
    template <class SpritePtr>
    static SpritePtr GetItemSprite(const std::vector<SpritePtr>& sprites, std::string_view name) {
        for (const SpritePtr& sprite : sprites) {
            if (sprite && nameOf(*sprite) == name) return sprite;
        }
        return SpritePtr{};
    }

    // Whether the device can reach a network at all (carrier data or local area network).
    static bool CheckInternet();

  private:
    template <class S>
    static std::string_view nameOf(const S& sprite) {
        if constexpr (requires { sprite.name(); }) {
            return sprite.name();
        } else {
            return sprite.name;
        }
    }
};
