/*
 * Builds the ranking panel: the player's own row at the top, column captions, a scrolling list and
 * a loading spinner. FillRow lays out both the player's row and the template for the list, so the
 * two share their columns and differ in their face. MakePanelRanking creates no list rows itself;
 * it gives the PanelRanking component the template, the content to hold the rows, the flag sprites
 * and the spinner. The panel is returned inactive.
 */
#include "engine/core/GameObject.hpp"
#include "engine/core/Prefab.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask2D.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/VerticalLayoutGroup.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelRanking.hpp"
#include "game/home/RankingList.hpp"
#include "game/scenes/HomeKit.hpp"
#include "game/scenes/HomeLayouts.hpp"

#include <cmath>
#include <string>

using namespace HomeKit;

namespace {

constexpr float kHeadingTop = 160;
// Also feeds the offsets of the player's row, the captions and the top of the list in
// MakePanelRanking, so a change here moves all three.
constexpr float kRowHeight = 130;
constexpr float kRowWidth = 980;

// The country codes the board has flags for; the sample document uses only these.
constexpr const char* kFlagCodes[] = {"us", "kr", "jp", "br", "ca", "de", "fr",
                                      "it", "es", "ru", "nl", "id", "th"};

// One ranked row: medal or rank, flag, name, score and turn.
void FillRow(dv::RectTransform& rect, RankingList& row, Look face) {
    // The face is inset by 6 above and below, so a 130 high row shows a 118 high card. With the
    // list's spacing of 8, neighbouring cards appear 20 apart.
    Picture(*Stretch(rect, "Face", {0, 6}, {0, 6}), face);
    const Color medals[3] = {palette::kGold, Color::Hex(0xc9d3e0), Color::Hex(0xd9895b)};
    for (int i = 0; i < 3; ++i) {
        // The three medals are stacked on one spot. In a 980 wide row, 80 from the left edge is
        // -410 from the centre, exactly where textRank sits, so a medal can stand in for the
        // number.
        dv::RectTransform* m = Rect(rect, "Medal" + std::to_string(i + 1), kLeft, {80, 0}, {96, 96});
        Picture(*m, Shape("circle", medals[i]));
        Picture(*Stretch(*m, "Icon", {16, 16}, {16, 16}), Art("icon_trophy", "circle"));
        Label(*m, "Place", std::to_string(i + 1), 34, {0, -30}, {40, 40});
        // Index 0 is first place. Each medal starts hidden, which leaves the plain rank as the
        // default look.
        row.medal[static_cast<std::size_t>(i)] = m->gameObject().GetComponent<dv::Image>();
        m->gameObject().SetActive(false);
    }
    row.textRank = Label(rect, "TextRank", "-", 48, {-410, 0}, {130, 80});
    row.imageFlag =
        Picture(*Rect(rect, "ImageFlag", kLeft, {190, 0}, {96, 64}), Art("flag_default", "rounded_rect"));
    row.textName = Label(rect, "TextName", "", 44, {-50, 0}, {320, 80});
    row.textName->alignment = dv::TextAnchor::MiddleLeft;
    row.textScore = Label(rect, "TextScore", "-", 44, {235, 0}, {220, 80}, palette::kGold);
    row.textScore->alignment = dv::TextAnchor::MiddleRight;
    row.textTurn = Label(rect, "TextTurn", "-", 40, {410, 0}, {110, 80}, palette::kMint);
}

// The template for the list's rows. The builder captures nothing, so it doesn't depend on anything
// local to this function. It sets the size on the root itself, as no parent gives it one here.
dv::PrefabRef RowTemplate() {
    return dv::Prefab::Make<dv::RectTransform>("RankingList", [](dv::GameObject& root) {
        auto& rect = static_cast<dv::RectTransform&>(root.transform());
        rect.setSizeDelta({kRowWidth, kRowHeight});
        auto* row = root.AddComponent<RankingList>();
        FillRow(rect, *row, Art("panel_card", "rounded_rect", palette::kPanelRim));
    });
}

}  // namespace

namespace HomeLayouts {

PanelRanking* MakePanelRanking(dv::Transform& canvas, CtrHome& home) {
    PanelFrame frame = MenuPanel(canvas, "PanelRanking", "Ranking", "icon_trophy", kHeadingTop);
    auto* board = frame.root->gameObject().AddComponent<PanelRanking>();
    board->canvasGroup = frame.group;
    dv::Ref<PanelRanking> ref(board);
    frame.close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    for (const char* code : kFlagCodes) {
        // Only the sprite of the look is kept, paired with the bare country code: "kr" goes with
        // the art named "flag_kr".
        board->flagSprites.push_back({code, Art(std::string("flag_") + code, "rounded_rect").sprite});
    }
    board->flagSprites.push_back({PanelRanking::kDefaultFlag, Art("flag_default", "rounded_rect").sprite});
    dv::RectTransform& body = *frame.body;

    // The row is 140 high with its centre at -75, so it covers -5 to -145 from the top of the
    // body. The captions follow at -160 to -220.
    dv::RectTransform* mine =
        Rect(body, "MyRankingList", kTop, {0, -kRowHeight / 2 - 10}, {kRowWidth + 40, kRowHeight + 10});
    auto* myRow = mine->gameObject().AddComponent<RankingList>();
    FillRow(*mine, *myRow, Art("btn_pill_teal", "pill", palette::kTeal));
    // Asked for only after the flag list, default included, has been filled above.
    myRow->defaultFlag = board->GetLangFlag(PanelRanking::kDefaultFlag);
    board->myRankingList = myRow;

    dv::RectTransform* captions = Rect(body, "Captions", kTop, {0, -kRowHeight - 60}, {kRowWidth, 60});
    // The positions and widths of the four captions repeat those of the labels in FillRow; change
    // them together or the headings drift off their columns.
    Label(*captions, "Rank", "RANK", 30, {-410, 0}, {130, 50}, palette::kText, false);
    Label(*captions, "Name", "NAME", 30, {-50, 0}, {320, 50}, palette::kText, false)->alignment =
        dv::TextAnchor::MiddleLeft;
    Label(*captions, "Score", "SCORE", 30, {235, 0}, {220, 50}, palette::kText, false)->alignment =
        dv::TextAnchor::MiddleRight;
    Label(*captions, "Turn", "TURN", 30, {410, 0}, {110, 50}, palette::kText, false);

    // The top inset of 230 starts the list 10 units below the captions; the other sides reach the
    // edges of the body.
    dv::RectTransform* view = Stretch(body, "Scroll View", {0, 0}, {0, kRowHeight + 100});
    // Transparent, there only so that drags between the rows are caught as well.
    UiKit::AddImage(*view, nullptr, Color(0, 0, 0, 0), true);
    view->gameObject().AddComponent<dv::RectMask2D>();
    auto* scroll = view->gameObject().AddComponent<dv::ScrollRect>();
    dv::RectTransform* content = UiKit::AddRect(*view, "Content", {0, 1}, {0.5f, 1}, {0, 0}, {0, 0});
    // Anchored along the whole top edge with no extra size, the content is as wide as the view.
    // Its height comes from the size fitter, which follows the rows in the layout group.
    content->setAnchors({0, 1}, {1, 1});
    content->setSizeDelta({0, 0});
    auto* rows = content->gameObject().AddComponent<dv::VerticalLayoutGroup>();
    rows->spacing = 8;
    rows->childAlignment = dv::TextAnchor::UpperCenter;
    content->gameObject().AddComponent<dv::ContentSizeFitter>()->verticalFit =
        dv::ContentSizeFitter::FitMode::PreferredSize;
    scroll->content = content;
    scroll->viewport = view;
    board->content = content;
    board->pRankingList = RowTemplate();

    dv::RectTransform* spinnerRoot = Rect(body, "Loading", kCentre, {0, -80}, {200, 200});
    board->canvasGroupLoading = spinnerRoot->gameObject().AddComponent<dv::CanvasGroup>();
    // The spinner is hidden twice, by zero alpha here and by the inactive root below, so showing
    // it takes both activating the root and raising the alpha.
    board->canvasGroupLoading->setAlpha(0);
    dv::RectTransform* spinner = Rect(*spinnerRoot, "Spinner", kCentre, {0, 0}, {140, 140});
    constexpr int kDots = 8;
    for (int i = 0; i < kDots; ++i) {
        // Dot 0 is at the top and the rest go round anticlockwise in steps of 45 degrees: dot 2 is
        // at 180 degrees, x = -56.
        const float angle = (90.0f + 45.0f * static_cast<float>(i)) * dv::kDeg2Rad;
        // Size and opacity fall along the ring to form a tail, from 30 units at full opacity to
        // 17.4 units at 0.23 for dot 7.
        const float size = 30.0f * (1.0f - 0.06f * static_cast<float>(i));
        Picture(*Rect(*spinner, "Dot", kCentre, {std::cos(angle) * 56, std::sin(angle) * 56}, {size, size}),
                Shape("circle", palette::kMint.withAlpha(1.0f - 0.11f * static_cast<float>(i))));
    }
    board->loading = spinner;
    spinnerRoot->gameObject().SetActive(false);
    (void)home;
    frame.root->gameObject().SetActive(false);
    return board;
}

}  // namespace HomeLayouts
