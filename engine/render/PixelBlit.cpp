/*
 * Copies and blends rows of 32-bit ARGB pixels directly in memory, with no state between calls.
 * blendRows takes four pixels at a time through blend4 and ends each row with blendPixel; the two
 * must give equal results, or a pixel's colour would depend on its column. blendRowsModulated
 * works pixel by pixel with different rounding. Nothing here clips, so callers must pass a width
 * and height that fit both buffers.
 */
#include "engine/render/PixelBlit.hpp"

#include <algorithm>
#include <cstddef>
#include <cstring>

namespace dv {

namespace {

// Four pixels at a time in the compiler's portable vectors (SSE2 on x86-64, NEON on ARM64): most of a
// sprite's pixels are fully opaque or fully clear, and a group of four that is all one or the other
// needs no arithmetic at all.
using U32x4 = std::uint32_t __attribute__((vector_size(16)));
using U8x16 = std::uint8_t __attribute__((vector_size(16)));
using U16x16 = std::uint16_t __attribute__((vector_size(32)));

// With a = 128, s = 200 and d = 100 a channel becomes (25600 >> 8) + (12700 >> 8) = 100 + 49 =
// 149. The two weights add up to 255, so a sum stays at or below 254 and cannot carry into the
// next channel.
std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    if (a == 0) return d;
    if (a == 255) return s;
    const std::uint32_t ia = 255 - a;
    // Blue and red side by side: each product stays inside its own 16 bits.
    const std::uint32_t rb =
        ((((s & 0xff00ffu) * a) >> 8) & 0xff00ffu) + ((((d & 0xff00ffu) * ia) >> 8) & 0xff00ffu);
    const std::uint32_t g = ((((s >> 8) & 0xffu) * a) >> 8) + ((((d >> 8) & 0xffu) * ia) >> 8);
    // Both terms round down, so a = 128 over an opaque target gives 127 + 126 = 253, not 255.
    const std::uint32_t alpha = ((a * 255) >> 8) + (((d >> 24) * ia) >> 8);
    return rb | (g << 8) | (alpha << 24);
}

// memcpy lets p have any pixel alignment; a vector pointer would demand 16 bytes.
U32x4 load(const std::uint32_t* p) {
    U32x4 v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

void store(std::uint32_t* p, U32x4 v) {
    std::memcpy(p, &v, sizeof v);
}

U32x4 blend4(U32x4 s, U32x4 d) {
    const U32x4 a = s >> 24;
    // Copies the alpha into all four bytes of its pixel, so each channel has its own weight.
    const U32x4 spread = a | (a << 8) | (a << 16) | (a << 24);
    const U32x4 weight = spread | 0xff000000u;  // the alpha channel weighs the source's by 255
    const U32x4 inverse = ~spread;              // 255 - a in every channel
    // Widened to 16 bits because a product can reach 255 * 255 = 65025, which still fits.
    const U16x16 s16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(s), U16x16);
    const U16x16 d16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(d), U16x16);
    const U16x16 w16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(weight), U16x16);
    const U16x16 i16 = __builtin_convertvector(reinterpret_cast<const U8x16&>(inverse), U16x16);
    const U16x16 sum = ((s16 * w16) >> 8) + ((d16 * i16) >> 8);
    const U8x16 packed = __builtin_convertvector(sum, U8x16);
    const U32x4 mixed = reinterpret_cast<const U32x4&>(packed);
    // The formula alone would turn an opaque 255 into 254 and also darken the target under a clear
    // pixel, so the masks take those pixels unchanged from s or d, as blendPixel does.
    const U32x4 opaque = (U32x4)(a == 255u);  // all ones where true
    const U32x4 clear = (U32x4)(a == 0u);
    return (s & opaque) | (d & clear) | (mixed & ~(opaque | clear));
}

}  // namespace

void blendRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
               int height) {
    for (int y = 0; y < height; ++y) {
        // The row number is widened before the multiplication so a large image does not overflow
        // int.
        const std::uint32_t* from = src + std::ptrdiff_t(y) * srcPitch;
        std::uint32_t* to = dst + std::ptrdiff_t(y) * dstPitch;
        int x = 0;
        for (; x + 4 <= width; x += 4) {
            const U32x4 s = load(from + x);
            // The top byte of the AND is 255 when all four alphas are 255, and that of the OR is 0
            // when all four are 0. In the clear case the target is neither read nor written.
            const std::uint32_t all = s[0] & s[1] & s[2] & s[3];
            const std::uint32_t any = s[0] | s[1] | s[2] | s[3];
            if ((all >> 24) == 255) {
                store(to + x, s);
            } else if ((any >> 24) != 0) {
                store(to + x, blend4(s, load(to + x)));
            }
        }
        // Takes the up to three pixels left over: a width of 10 gives two groups and two single
        // pixels.
        for (; x < width; ++x) to[x] = blendPixel(from[x], to[x]);
    }
}

void blendRowsModulated(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
                        int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    for (int y = 0; y < height; ++y) {
        const std::uint32_t* from = src + std::ptrdiff_t(y) * srcPitch;
        std::uint32_t* to = dst + std::ptrdiff_t(y) * dstPitch;
        for (int x = 0; x < width; ++x) {
            const std::uint32_t s = from[x], d = to[x];
            std::uint32_t sb = s & 0xffu, sg = (s >> 8) & 0xffu, sr = (s >> 16) & 0xffu, sa = s >> 24;
            sr = sr * r / 255;
            sg = sg * g / 255;
            sb = sb * b / 255;
            sa = sa * a / 255;
            // At 255 the multiplication would give back the same values, so it is skipped.
            if (sa < 255) {
                sr = sr * sa / 255;
                sg = sg * sa / 255;
                sb = sb * sa / 255;
            }
            const std::uint32_t ia = 255 - sa;
            // After premultiplying, a colour is at most sa, and the target adds at most 255 - sa,
            // so the sum fits a byte. White with a = 128 over 100 gives 128 + 127 * 100 / 255 =
            // 177.
            const std::uint32_t db = sb + ia * (d & 0xffu) / 255, dg = sg + ia * ((d >> 8) & 0xffu) / 255;
            const std::uint32_t dr = sr + ia * ((d >> 16) & 0xffu) / 255, da = sa + ia * (d >> 24) / 255;
            to[x] = db | (dg << 8) | (dr << 16) | (da << 24);
        }
    }
}

// period must be at least 1, since the filled part grows from the first copy.
void repeatRow(const std::uint32_t* pattern, int period, std::uint32_t* dst, int width) {
    const int first = std::min(period, width);
    std::memcpy(dst, pattern, std::size_t(first) * sizeof(std::uint32_t));
    // Doubling what is already there.
    for (int done = first; done < width;) {
        // more is at most done, so source and target do not overlap, as memcpy requires. Period 4
        // and width 18 fill 4, 8, 16 and then 18 pixels.
        const int more = std::min(done, width - done);
        std::memcpy(dst + done, dst, std::size_t(more) * sizeof(std::uint32_t));
        done += more;
    }
}

// The two areas must not overlap, because each row goes through memcpy.
void copyRows(const std::uint32_t* src, int srcPitch, std::uint32_t* dst, int dstPitch, int width,
              int height) {
    for (int y = 0; y < height; ++y) {
        std::memcpy(dst + std::ptrdiff_t(y) * dstPitch, src + std::ptrdiff_t(y) * srcPitch,
                    std::size_t(width) * sizeof(std::uint32_t));
    }
}

}  // namespace dv
