#pragma once

#include "engine/core/Math.hpp"

#include <climits>
#include <cmath>
#include <concepts>

namespace dv {

// Every tweened value travels as up to four doubles, so one code path eases floats, colours and vectors
// alike. Doubles keep an int count-up exact far past a float's 24 bits.
struct TweenValue {
    double v[4] = {0, 0, 0, 0};
};

// How a value type packs into a TweenValue. Specialised for the types a tween can animate.
template <class V>
struct TweenTraits;

template <>
struct TweenTraits<float> {
    static constexpr int kComponents = 1;
    static void Pack(float value, TweenValue& out) { out.v[0] = value; }
    static float Unpack(const TweenValue& in) { return static_cast<float>(in.v[0]); }
};

// Rounded to the nearest integer (halves away from zero), so a count-up shows whole steps and ends on
// the exact end value.
template <>
struct TweenTraits<int> {
    static constexpr int kComponents = 1;
    static void Pack(int value, TweenValue& out) { out.v[0] = value; }
    static int Unpack(const TweenValue& in) {
        double r = std::round(in.v[0]);
        if (!(r > static_cast<double>(INT_MIN))) return INT_MIN;
        if (r >= static_cast<double>(INT_MAX)) return INT_MAX;
        return static_cast<int>(r);
    }
};

template <>
struct TweenTraits<Vec2> {
    static constexpr int kComponents = 2;
    static void Pack(Vec2 value, TweenValue& out) {
        out.v[0] = value.x;
        out.v[1] = value.y;
    }
    static Vec2 Unpack(const TweenValue& in) {
        return {static_cast<float>(in.v[0]), static_cast<float>(in.v[1])};
    }
};

template <>
struct TweenTraits<Vec3> {
    static constexpr int kComponents = 3;
    static void Pack(Vec3 value, TweenValue& out) {
        out.v[0] = value.x;
        out.v[1] = value.y;
        out.v[2] = value.z;
    }
    static Vec3 Unpack(const TweenValue& in) {
        return {static_cast<float>(in.v[0]), static_cast<float>(in.v[1]), static_cast<float>(in.v[2])};
    }
};

template <>
struct TweenTraits<Color> {
    static constexpr int kComponents = 4;
    static void Pack(Color value, TweenValue& out) {
        out.v[0] = value.r;
        out.v[1] = value.g;
        out.v[2] = value.b;
        out.v[3] = value.a;
    }
    static Color Unpack(const TweenValue& in) {
        return {static_cast<float>(in.v[0]), static_cast<float>(in.v[1]), static_cast<float>(in.v[2]),
                static_cast<float>(in.v[3])};
    }
};

template <class V>
concept Tweenable = requires(V value, TweenValue packed) {
    { TweenTraits<V>::kComponents } -> std::convertible_to<int>;
    TweenTraits<V>::Pack(value, packed);
    { TweenTraits<V>::Unpack(packed) } -> std::convertible_to<V>;
};

}  // namespace dv
