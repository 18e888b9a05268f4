#pragma once

#include "engine/core/Math.hpp"

namespace dv {

// The screen the game draws on, in pixels. The window layer keeps it current; headless runs keep
// the default portrait size. The safe area is the part not covered by notches and rounded corners.
class Screen {
  public:
    static constexpr int kDefaultWidth = 540;
    static constexpr int kDefaultHeight = 960;

    static int width() { return width_; }
    static int height() { return height_; }
    static Rect safeArea() { return hasSafeArea_ ? safeArea_ : Rect{0, 0, float(width_), float(height_)}; }
    static bool sleepTimeoutNever() { return neverSleep_; }

    static void SetSize(int width, int height) {
        width_ = width > 0 ? width : 1;
        height_ = height > 0 ? height : 1;
    }
    static void SetSafeArea(Rect area) {
        safeArea_ = area;
        hasSafeArea_ = true;
    }
    static void ClearSafeArea() { hasSafeArea_ = false; }
    static void SetSleepTimeoutNever(bool never) { neverSleep_ = never; }
    static void Reset() {
        width_ = kDefaultWidth;
        height_ = kDefaultHeight;
        hasSafeArea_ = false;
        neverSleep_ = false;
    }

  private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline Rect safeArea_{};
    static inline bool hasSafeArea_ = false;
    static inline bool neverSleep_ = false;
};

}  // namespace dv
