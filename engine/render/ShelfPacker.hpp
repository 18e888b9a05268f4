#pragma once

#include <SDL_rect.h>

#include <algorithm>

namespace dv {

// Places rectangles on a square page left to right in rows ("shelves"), each row as tall as its tallest
// rectangle; for pages refilled from empty rather than kept packed.
struct ShelfPacker {
    int x = 0, y = 0, shelf = 0;

    // A place for w x h on a page of side `size`; false when the page is full.
    bool place(int size, int w, int h, SDL_Rect& cell) {
        if (x + w > size) {
            y += shelf;
            x = 0;
            shelf = 0;
        }
        if (y + h > size) return false;
        cell = {x, y, w, h};
        x += w;
        shelf = std::max(shelf, h);
        return true;
    }
    // How far down the page the rows reach.
    int used() const { return y + shelf; }
    void reset() { x = y = shelf = 0; }
};

}  // namespace dv
