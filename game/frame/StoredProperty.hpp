#pragma once

#include "engine/core/Math.hpp"
#include "engine/platform/PlayerPrefs.hpp"
#include "game/frame/PlayerPrefs2.hpp"

#include <string>
#include <string_view>

// Properties of the player record, each bound to one key of the preference store. Nothing is cached:
// every read asks the store (with the property's default) and every write stores at once, so two
// properties over one key always agree.
//
//     GameData::Coin = GameData::Coin + 10;
//     int level = GameData::PlayerLevel;
//
// Adding to or taking from an int property saturates at the ends of the 32-bit range: a counter at
// its maximum stays there instead of wrapping (or overflowing, which is undefined).
//
// A property cannot be copied (`auto x = GameData::Coin` would keep the binding, not the value);
// assigning one property to another copies the stored value.

class IntPref {
  public:
    constexpr IntPref(const char* key, int defaultValue) : key_(key), default_(defaultValue) {}
    IntPref(const IntPref&) = delete;
    IntPref& operator=(const IntPref& other) {
        set(other.get());
        return *this;
    }
    IntPref& operator=(int value) {
        set(value);
        return *this;
    }
    IntPref& operator+=(int delta) {
        set(dv::math::SaturatingAdd(get(), delta));
        return *this;
    }
    IntPref& operator-=(int delta) {
        set(dv::math::SaturatingSub(get(), delta));
        return *this;
    }
    operator int() const { return get(); }  // NOLINT: reads like the plain int it stands for

    int get() const { return dv::PlayerPrefs::GetInt(key_, default_); }
    void set(int value) const { dv::PlayerPrefs::SetInt(key_, value); }
    std::string_view key() const { return key_; }

  private:
    const char* key_;
    int default_;
};

class FloatPref {
  public:
    constexpr FloatPref(const char* key, float defaultValue) : key_(key), default_(defaultValue) {}
    FloatPref(const FloatPref&) = delete;
    FloatPref& operator=(const FloatPref& other) {
        set(other.get());
        return *this;
    }
    FloatPref& operator=(float value) {
        set(value);
        return *this;
    }
    FloatPref& operator+=(float delta) {
        set(get() + delta);
        return *this;
    }
    operator float() const { return get(); }  // NOLINT

    float get() const { return dv::PlayerPrefs::GetFloat(key_, default_); }
    void set(float value) const { dv::PlayerPrefs::SetFloat(key_, value); }
    std::string_view key() const { return key_; }

  private:
    const char* key_;
    float default_;
};

class StringPref {
  public:
    constexpr StringPref(const char* key, const char* defaultValue) : key_(key), default_(defaultValue) {}
    // For a default that is only known when read (today's date).
    constexpr StringPref(const char* key, std::string (*defaultValue)())
        : key_(key), defaultFn_(defaultValue) {}
    StringPref(const StringPref&) = delete;
    StringPref& operator=(const StringPref& other) {
        set(other.get());
        return *this;
    }
    StringPref& operator=(std::string_view value) {
        set(value);
        return *this;
    }
    operator std::string() const { return get(); }  // NOLINT
    friend bool operator==(const StringPref& pref, std::string_view text) { return pref.get() == text; }

    std::string get() const {
        return dv::PlayerPrefs::GetString(key_, defaultFn_ ? defaultFn_() : std::string(default_));
    }
    void set(std::string_view value) const { dv::PlayerPrefs::SetString(key_, value); }
    std::string_view key() const { return key_; }

  private:
    const char* key_;
    const char* default_ = "";
    std::string (*defaultFn_)() = nullptr;
};

// A flag: an int that reads true only when it holds exactly 1 (PlayerPrefs2). Missing reads false.
class FlagPref {
  public:
    constexpr explicit FlagPref(const char* key) : key_(key) {}
    FlagPref(const FlagPref&) = delete;
    FlagPref& operator=(const FlagPref& other) {
        set(other.get());
        return *this;
    }
    FlagPref& operator=(bool state) {
        set(state);
        return *this;
    }
    operator bool() const { return get(); }  // NOLINT

    bool get() const { return PlayerPrefs2::GetBool(key_); }
    void set(bool state) const { PlayerPrefs2::SetBool(key_, state); }
    std::string_view key() const { return key_; }

  private:
    const char* key_;
};
