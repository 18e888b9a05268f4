/*
 * Takes text through the engine's stages and checks each one: markup becomes styled spans,
 * characters are assigned to faces, runs are laid out in lines, and the result is rasterised,
 * cached and drawn. The early tests compare plain values; the last three start a headless Engine,
 * tick a frame and count pixels read back from it. The asset folder, the font faces and the text
 * cache are shared by the whole process, so a test that changes a folder or limit puts it back.
 * Tests that draw also release the cached textures while their engine is still alive.
 */
#include "engine/core/Core.hpp"
#include "engine/platform/Paths.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/NumberFormat.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/RichText.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/render/TextLayout.hpp"
#include "engine/render/TextMesh.hpp"
#include "engine/render/TextRenderer.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>

using namespace dv;

namespace {

constexpr Color kBase = Color::White();
// Expected both for the hex form #FF0000 and for the name red, so the two spellings must give
// equal colours.
constexpr Color kRed = Color(1, 0, 0, 1);

// The flags after the colour are bold, then italic; a case that leaves them out expects both to be
// false.
struct SpanCase {
    const char* markup;
    std::vector<TextSpan> expected;
};

// Turns spans into text for the failure message. Colour parts print as decimals, so an alpha byte
// of 0x80 shows as 0.501961.
std::string describe(const std::vector<TextSpan>& spans) {
    std::string out;
    for (const auto& s : spans) {
        out += "[" + s.text + " size=" + std::to_string(s.size) + " rgba=" + std::to_string(s.color.r) + "," +
               std::to_string(s.color.g) + "," + std::to_string(s.color.b) + "," + std::to_string(s.color.a) +
               (s.bold ? " b" : "") + (s.italic ? " i" : "") + "]";
    }
    return out;
}

// The orthographic size is half the visible height in world units, so pixels per unit are the
// screen height divided by twice this value: 960 / (2 * 5) = 96 and 200 / (2 * 1) = 100.
void MakeMainCamera(float orthographicSize) {
    auto* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = orthographicSize;
}

}  // namespace

TEST(RichTextTest, ParsesTagsAndLeavesEverythingElseAsWritten) {
    // Hex 80 is 128, so the parsed alpha is 128/255, about 0.502, and not 0.5.
    const Color halfGreen(0, 1, 0, 128 / 255.0f);
    const std::vector<SpanCase> cases = {
        {"plain", {{"plain", 40, kBase}}},
        {"a<size=20>b</size>c", {{"a", 40, kBase}, {"b", 20, kBase}, {"c", 40, kBase}}},
        {"<color=#FF0000>r<size=10>s</size>t</color>u",
         {{"r", 40, kRed}, {"s", 10, kRed}, {"t", 40, kRed}, {"u", 40, kBase}}},
        {"<color=#00ff0080>x</color>", {{"x", 40, halfGreen}}},
        {"<color=red>x</color>", {{"x", 40, kRed}}},
        // The inner colour wins until it closes, then the outer one is back.
        {"<color=red>a<color=#ffffff>b</color>c</color>",
         {{"a", 40, kRed}, {"b", 40, kBase}, {"c", 40, kRed}}},
        {"<b>x</b><i>y</i>", {{"x", 40, kBase, true}, {"y", 40, kBase, false, true}}},
        // Unknown tags, bad values and stray brackets stay literal.
        {"<foo>x</foo>", {{"<foo>x</foo>", 40, kBase}}},
        {"<size=abc>x", {{"<size=abc>x", 40, kBase}}},
        {"<size=-4>x", {{"<size=-4>x", 40, kBase}}},
        {"<color=#12>y", {{"<color=#12>y", 40, kBase}}},
        {"<color=#GG0000>y", {{"<color=#GG0000>y", 40, kBase}}},
        {"a < b > c", {{"a < b > c", 40, kBase}}},
        {"<size=30", {{"<size=30", 40, kBase}}},
        {"</size>x", {{"</size>x", 40, kBase}}},
        {"<</b>", {{"<</b>", 40, kBase}}},
        {"<<b>x</b>", {{"<", 40, kBase}, {"x", 40, kBase, true}}},
        // Left open: applies to the end.
        {"<size=30>x", {{"x", 30, kBase}}},
        {"", {}},
    };
    for (const auto& c : cases) {
        // Base size 40 and white go in with each case, so a span that shows them after a closing
        // tag proves that the earlier style came back.
        auto spans = ParseRichText(c.markup, 40, kBase);
        EXPECT_EQ(spans, c.expected) << c.markup << " -> " << describe(spans);
    }
}

TEST(RichTextTest, StripLeavesWhatThePlayerReads) {
    // Dropping the tags must keep the space between them, which belongs to the text. An unknown
    // tag stays, just as the parser keeps it as literal text.
    EXPECT_EQ(StripRichText("<color=#ffc83d>1,250</color> <size=30>coins</size>"), "1,250 coins");
    EXPECT_EQ(StripRichText("x <unknown> y"), "x <unknown> y");
}

TEST(NumberFormatTest, GroupsDigitsInThrees) {
    // The pairs sit on the edges: 999 to 1000 brings the first comma, and -999 must not gain one
    // right after its sign. LLONG_MIN has no positive counterpart in long long, so simply negating
    // the value first would overflow.
    const std::vector<std::pair<long long, std::string>> cases = {
        {0, "0"},
        {7, "7"},
        {999, "999"},
        {1000, "1,000"},
        {99999, "99,999"},
        {1000000, "1,000,000"},
        {-999, "-999"},
        {-1000, "-1,000"},
        {-1234567, "-1,234,567"},
        {LLONG_MAX, "9,223,372,036,854,775,807"},
        {LLONG_MIN, "-9,223,372,036,854,775,808"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(FormatThousands(value), text) << value;
}

TEST(Utf8Test, DecodesAndCountsCodePoints) {
    EXPECT_EQ(Utf8Length("abc"), 3u);
    // Each of these syllables takes three bytes in UTF-8, so nine bytes count as three characters.
    EXPECT_EQ(Utf8Length("김철수"), 3u);
    EXPECT_EQ(Utf8Length("a\xE2\x82"), 2u);  // a cut-off sequence is one broken character
    // 0xFF cannot begin a UTF-8 sequence. Decoding yields the replacement character and still
    // moves pos on by one byte, so a loop over broken input comes to an end.
    std::string s = "\xFF";
    std::size_t pos = 0;
    EXPECT_EQ(DecodeUtf8(s, pos), char32_t(0xFFFD));
    EXPECT_EQ(pos, 1u);
    std::string back;
    AppendUtf8(back, U'\uAE40');
    EXPECT_EQ(back, "김");
}

TEST(FontTest, HangulFallsBackToTheKoreanFace) {
    // The run splitting below rests on these facts: if the primary face had this syllable, there
    // would be no reason to change face.
    EXPECT_TRUE(Font::HasGlyph(FontFace::Primary, 'A'));
    EXPECT_FALSE(Font::HasGlyph(FontFace::Primary, U'\uAE40'));
    EXPECT_TRUE(Font::HasGlyph(FontFace::Fallback, U'\uAE40'));

    // A space goes with the run already open. The one after 3 therefore ends the primary run, and
    // the one after the first syllable does not start a third run.
    auto runs = Font::SplitRuns("Lv 3 김 철수");
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].face, FontFace::Primary);
    EXPECT_EQ(runs[0].text, "Lv 3 ");
    EXPECT_EQ(runs[1].face, FontFace::Fallback);
    EXPECT_EQ(runs[1].text, "김 철수");  // the space stays inside the Hangul run

    TextStyle style;
    style.fontSize = 32;
    TextLayout name = LayoutText("김철수", style);
    EXPECT_GT(name.width, 32.0f);  // three real glyphs, not empty boxes of nothing
    EXPECT_GT(name.height, 0.0f);
    ASSERT_FALSE(name.runs.empty());
    EXPECT_EQ(name.runs[0].face, FontFace::Fallback);
}

TEST(FontTest, FacesAreLookedUpUnderTheCurrentAssetFolder) {
    // Faces are remembered by face and size, not by path; moving the asset folder must still count.
    const std::filesystem::path assets = Paths::AssetDir();
    TTF_Font* bundled = Font::Get(FontFace::Primary, 23);
    ASSERT_NE(bundled, nullptr);
    // A second request for the same face and size must return the same pointer instead of opening
    // the font again.
    EXPECT_EQ(Font::Get(FontFace::Primary, 23), bundled);
    const auto empty = std::filesystem::temp_directory_path() / "dv_font_test_no_fonts";
    std::filesystem::create_directories(empty);
    // The folder is changed for the whole process. The check before it is put back is an EXPECT,
    // not an ASSERT, so a failure there cannot return early and leave later tests without fonts.
    Paths::SetAssetDir(empty);
    EXPECT_EQ(Font::Get(FontFace::Primary, 23), nullptr) << "no font file in this folder";
    Paths::SetAssetDir(assets);
    // The same pointer as before: switching folders must not replace the face already opened for
    // the first one, since callers may still hold it.
    EXPECT_EQ(Font::Get(FontFace::Primary, 23), bundled);
    std::filesystem::remove_all(empty);
}

TEST(TextLayoutTest, WrapsAtWordsAndAligns) {
    TextStyle style;
    style.fontSize = 30;
    // With no wrap width set, this is the width of the whole text on one line. Seventy percent of
    // it is too narrow for all three words but enough to need just two lines.
    float one = LayoutText("alpha beta gamma", style).width;
    style.wrapWidth = one * 0.7f;
    style.alignment = TextAlignment::Center;
    TextLayout wrapped = LayoutText("alpha beta gamma", style);
    ASSERT_EQ(wrapped.lines.size(), 2u);
    for (const auto& line : wrapped.lines) {
        EXPECT_LE(line.width, style.wrapWidth + 0.5f);
        // The expected offset is half the space left beside the line within wrapped.width, rounded
        // to a whole pixel; the tolerance allows for half a pixel of rounding.
        EXPECT_NEAR(line.left, std::round((wrapped.width - line.width) / 2), 0.51f);
    }
    EXPECT_GT(wrapped.lines[1].top, wrapped.lines[0].top);
    // The space at the break is not carried onto the next line.
    ASSERT_FALSE(wrapped.runs.empty());
    EXPECT_NE(wrapped.runs.back().text.front(), ' ');
}

TEST(TextLayoutTest, BreaksWordsLongerThanTheLineAndHonoursNewlines) {
    TextStyle style;
    style.fontSize = 30;
    style.wrapWidth = 60;
    // There is no space to break at, so the word has to be split between characters. At size 30, a
    // width of 60 holds only a few of the twelve letters, hence more than two lines.
    TextLayout l = LayoutText("WWWWWWWWWWWW", style);
    EXPECT_GT(l.lines.size(), 2u);
    for (const auto& line : l.lines) EXPECT_LE(line.width, 60.5f);

    // A wrap width of 0 turns wrapping off, which leaves newlines as the only breaks. The trailing
    // one opens an empty third line after a and b.
    style.wrapWidth = 0;
    EXPECT_EQ(LayoutText("a\nb\n", style).lines.size(), 3u);
    TextLayout empty = LayoutText("", style);
    ASSERT_EQ(empty.lines.size(), 1u);
    EXPECT_GT(empty.height, 0.0f);  // an empty field still has a caret height
    EXPECT_EQ(empty.width, 0.0f);
}

TEST(TextLayoutTest, SizeTagsMakeTallerLinesAndScaleWithTheCanvas) {
    TextStyle style;
    style.fontSize = 20;
    float plain = LayoutText("Ab", style).height;
    // One larger run raises the height of the line it stands on: the tag asks for 40 against a
    // base of 20.
    float tall = LayoutText("A<size=40>b</size>", style).height;
    EXPECT_GT(tall, plain * 1.5f);
    style.fontSize = 10;
    // The caller halves fontSize itself, while tagScale applies to sizes written in tags: 40 * 0.5
    // gives the 20 pixels expected of the second run.
    style.tagScale = 0.5f;  // a half-size canvas: both the base and the tag halve
    TextLayout half = LayoutText("A<size=40>b</size>", style);
    ASSERT_EQ(half.runs.size(), 2u);
    EXPECT_EQ(half.runs[1].pixelSize, 20);
    style.richText = false;
    EXPECT_EQ(LayoutText("<size=40>b</size>", style).runs[0].text, "<size=40>b</size>");
}

TEST(TextRendererTest, CachesByLookAndStaysWithinItsLimit) {
    // Entries left by earlier tests would otherwise count towards the totals checked below.
    TextRenderer::ClearCache();
    TextStyle style;
    style.fontSize = 24;
    auto a = TextRenderer::Render("12", style);
    // Same text and style give back the same cached object. Colour is part of the look, so
    // changing it below must produce another one.
    EXPECT_EQ(TextRenderer::Render("12", style), a);
    style.color = Color::Hex(0xffc83d);
    EXPECT_NE(TextRenderer::Render("12", style), a);

    // The byte limit stays at its default so that the entry count is what binds: ten different
    // strings go in and three may remain.
    TextRenderer::SetCacheLimits(3, TextRenderer::kDefaultMaxBytes);
    for (int i = 0; i < 10; ++i) TextRenderer::Render(std::to_string(i), style);
    EXPECT_EQ(TextRenderer::cachedEntries(), 3u);
    // The limits outlive this test, so they return to their defaults before anything else is
    // rendered.
    TextRenderer::SetCacheLimits(TextRenderer::kDefaultMaxEntries, TextRenderer::kDefaultMaxBytes);

    style.outline = 3;
    auto outlined = TextRenderer::Render("88", style);
    EXPECT_EQ(outlined->padding(), 3);
    // The outline pads both sides, so the width is the layout width rounded up plus 2 * 3.
    EXPECT_EQ(outlined->width(), int(std::ceil(outlined->layout().width)) + 6);
    EXPECT_EQ(outlined->texture(), nullptr);  // no renderer in this test
    TextRenderer::ClearCache();
}

TEST(TextRendererTest, DrawsOutlinedNumbersIntoATextureOnASoftwareRenderer) {
    Engine engine;
    Screen::Reset();
    auto* render =
        RenderSystem::Create(engine, RenderSettings{.headless = true, .width = 200, .height = 100});
    ASSERT_NE(render, nullptr);
    TextStyle style;
    style.fontSize = 48;
    style.outline = 4;
    style.outlineColor = Color::Black();
    auto text = TextRenderer::Render("99,999", style);
    ASSERT_NE(text->texture(), nullptr);
    // Read the texture back through a frame: drawn at the top-left over the background.
    render->AddOverlayPass([&] { TextRenderer::Draw(*text, {0, 0}); });
    // Overlay passes run as part of a frame, so nothing has been drawn for ReadPixels until the
    // engine ticks.
    engine.tick(1.0 / 60);
    std::vector<std::uint32_t> px;
    int w = 0, h = 0;
    ASSERT_TRUE(render->ReadPixels(px, w, h));
    int white = 0, dark = 0;
    // Limiting the scan to the smaller of frame and text keeps the index y * w + x inside the
    // pixel buffer, even if the text is larger than the frame.
    for (int y = 0; y < std::min(h, text->height()); ++y) {
        for (int x = 0; x < std::min(w, text->width()); ++x) {
            // Red is in bits 16 to 23, green in 8 to 15 and blue in 0 to 7. The tight limits leave
            // out edge pixels where fill and outline blend.
            std::uint32_t p = px[y * w + x];
            int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
            if (r > 240 && g > 240 && b > 240) ++white;
            if (r < 12 && g < 12 && b < 12) ++dark;
        }
    }
    EXPECT_GT(white, 100);  // the fill
    EXPECT_GT(dark, 100);   // the outline around it
    // The cache outlives this engine, so its textures are released before the engine goes out of
    // scope.
    TextRenderer::ReleaseTextures();
}

TEST(TextMeshTest, DrawsInTheWorldPassInSortingOrder) {
    Engine engine;
    Screen::Reset();
    auto* render = RenderSystem::Create(engine, RenderSettings{.headless = true});
    ASSERT_NE(render, nullptr);
    MakeMainCamera(5);  // 96 pixels per unit at 540 x 960

    auto* cover = GameObject::Create("Cover");
    auto* sprite = cover->AddComponent<SpriteRenderer>();
    sprite->sprite = SpriteAtlas::Get("white");
    // At 96 pixels per unit the cover is 288 x 144 pixels, larger than the 120 x 60 box sampled
    // below. Its colour has green at 0x5a, far below the white limit, so the cover itself is not
    // counted.
    sprite->size = Vec2{3, 1.5f};
    sprite->color = Color::Hex(0xff5a5f);
    sprite->sortingOrder = 1;

    auto* label = GameObject::Create("Label");
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->text = "88";
    mesh->outline = true;
    label->transform().setLocalEulerZ(20);
    mesh->fontSize = 0.8f;
    mesh->sortingOrder = 2;
    // Measure takes pixels per unit and answers in world units, so the height is compared with the
    // font size of 0.8 and not with its roughly 77 pixels.
    Vec2 box = mesh->Measure(96);
    EXPECT_GT(box.x, 0.5f);
    EXPECT_NEAR(box.y, 0.8f, 0.35f);

    // Each call ticks a new frame before reading, so a changed sortingOrder shows up in the next
    // count.
    auto whiteNearCentre = [&] {
        engine.tick(1.0 / 60);
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        int white = 0;
        for (int y = h / 2 - 30; y < h / 2 + 30; ++y) {
            for (int x = w / 2 - 60; x < w / 2 + 60; ++x) {
                std::uint32_t p = px[y * w + x];
                if (((p >> 16) & 0xff) > 240 && ((p >> 8) & 0xff) > 240 && (p & 0xff) > 240) ++white;
            }
        }
        return white;
    };
    EXPECT_GT(whiteNearCentre(), 200);
    mesh->sortingOrder = 0;  // now under the cover
    // One order below the opaque cover, the label must vanish from the sampled box entirely; a
    // single white pixel means it was drawn too late.
    EXPECT_EQ(whiteNearCentre(), 0);
    TextRenderer::ReleaseTextures();
}

// Block numbers and count-ups are drawn a character at a time. They must land where the whole string
// would (same anchor, no outline over a neighbour's fill) and, once their characters were seen, a new
// number must rasterise nothing.
TEST(TextMeshTest, NumbersDrawnByCharacterMatchTheWholeStringAndRasteriseNothingNew) {
    Engine engine;
    Screen::Reset();
    auto* render =
        RenderSystem::Create(engine, RenderSettings{.headless = true, .width = 300, .height = 200});
    ASSERT_NE(render, nullptr);
    MakeMainCamera(1);  // 100 pixels per unit at 300 x 200

    auto* label = GameObject::Create("Label");
    auto* mesh = label->AddComponent<TextMesh>();
    mesh->outline = true;
    mesh->outlineColor = Color::Black();
    auto frame = [&] {
        engine.tick(1.0 / 60);
        std::vector<std::uint32_t> px;
        int w = 0, h = 0;
        EXPECT_TRUE(render->ReadPixels(px, w, h));
        return px;
    };

    // What the number leaves on the screen: its white fill, its dark outline and the box they span.
    struct Ink {
        int fill = 0, outline = 0;
        // The edges start outside the screen, so the first inked pixel replaces them through min
        // and max. With no ink at all, left stays greater than right.
        int left = 1 << 20, right = -1, top = 1 << 20, bottom = -1;
    };
    // The 300 and 200 in the loops must match the render settings above, or pixels would be read
    // from the wrong rows.
    auto inkOf = [](const std::vector<std::uint32_t>& px) {
        Ink ink;
        for (int y = 0; y < 200; ++y) {
            for (int x = 0; x < 300; ++x) {
                const std::uint32_t p = px[static_cast<std::size_t>(y * 300 + x)];
                const int r = (p >> 16) & 0xff, g = (p >> 8) & 0xff, b = p & 0xff;
                const bool white = r > 230 && g > 230 && b > 230;
                const bool dark = r < 12 && g < 12 && b < 12;  // darker than any of the backdrop
                if (white) ++ink.fill;
                if (dark) ++ink.outline;
                if (!white && !dark) continue;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
                ink.top = std::min(ink.top, y);
                ink.bottom = std::max(ink.bottom, y);
            }
        }
        return ink;
    };

    // The same number as one texture, centred on the same point the mesh centres it on. The shaper
    // kerns some digit pairs by a few pixels at larger sizes ("99,999" at 60 is 8 pixels narrower than
    // its characters side by side); placed one by one, the characters may still sit a pixel or two off
    // and their edges shade a little differently, no more. Sizes and outlines as the block numbers and
    // the HUD use them (pixels at 100 per unit).
    struct Case {
        const char* number;
        int size, outline;
    } cases[] = {{"1,250", 60, 4}, {"99,999", 60, 4}, {"10", 34, 3}, {"99,999", 22, 2}, {"+11", 40, 4}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.number);
        mesh->text = c.number;
        mesh->fontSize = static_cast<float>(c.size) / 100;
        mesh->outlineWidth = static_cast<float>(c.outline) / 100;
        // The two drawings take turns: the label is on for the first frame and off for the second,
        // so neither adds ink to the other's count.
        label->SetActive(true);
        const Ink byCharacter = inkOf(frame());
        label->SetActive(false);
        TextStyle style;
        style.fontSize = static_cast<float>(c.size);
        style.outline = c.outline;
        style.outlineColor = Color::Black();
        auto whole = TextRenderer::Render(c.number, style);
        // Centres the layout on (150, 100), then steps back by the outline because the texture is
        // padded by that much. A layout 120 wide with outline 4 starts at 150 - 60 - 4 = 86.
        const float left = std::round(150 - whole->layout().width / 2) - static_cast<float>(c.outline);
        const float top = std::round(100 - whole->layout().height / 2) - static_cast<float>(c.outline);
        const int pass = render->AddOverlayPass([&] { TextRenderer::Draw(*whole, {left, top}); });
        const Ink asWhole = inkOf(frame());
        // The pass holds references to variables of this iteration and would also draw over the
        // next number, so it goes before any ASSERT can leave the test.
        render->RemoveOverlayPass(pass);
        // A blank reference would make the comparisons below meaningless, so it must first show
        // enough fill and outline.
        ASSERT_GT(asWhole.fill, 50);
        ASSERT_GT(asWhole.outline, 50);
        EXPECT_GT(byCharacter.fill, asWhole.fill * 9 / 10) << "an outline covers a fill";
        // Fifteen percent either way: 1000 outline pixels in the reference allow a difference of
        // 150.
        EXPECT_NEAR(byCharacter.outline, asWhole.outline, asWhole.outline * 3 / 20);
        EXPECT_NEAR(byCharacter.left, asWhole.left, 2);
        EXPECT_NEAR(byCharacter.right, asWhole.right, 2);
        EXPECT_NEAR(byCharacter.top, asWhole.top, 1);
        EXPECT_NEAR(byCharacter.bottom, asWhole.bottom, 1);
    }

    // The last case left the label inactive, so without this the warm-up frames would draw none of
    // its characters.
    label->SetActive(true);
    for (const char* seen : {"0123456789", "+-x,.%"}) {
        mesh->text = seen;
        frame();
    }
    // Counted once the warm-up has drawn the characters used below in the current size and
    // outline. Caching a new number as a whole string, or a character a second time, would raise
    // the count.
    const std::size_t entries = TextRenderer::cachedEntries();
    for (const char* number : {"9876", "105", "x2", "+3", "40,000"}) {
        mesh->text = number;
        frame();
    }
    EXPECT_EQ(TextRenderer::cachedEntries(), entries);
    TextRenderer::ReleaseTextures();
}
