/*
 * Builds the shop panel: six gem packs in two rows and three coin packs below, each a card that is
 * one large button. A card's press passes its index to PanelShop through a guarded reference. The
 * texts are placeholders, and PanelShop receives the labels and card transforms in lists where
 * position i is pack i, so the loops must append in index order. The panel is returned inactive.
 */
#include "engine/core/GameObject.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/frame/Utility.hpp"
#include "game/home/ButtonBase.hpp"
#include "game/home/CtrHome.hpp"
#include "game/home/PanelShop.hpp"
#include "game/scenes/HomeKit.hpp"
#include "game/scenes/HomeLayouts.hpp"

#include <string>

using namespace HomeKit;

namespace {

constexpr float kHeadingTop = 160;
constexpr Vec2 kPackSize{310, 330};

// A pack card: the picture over the amount, and a price pill under them; the whole card is the button.
ButtonBase* PackCard(dv::Transform& parent, std::string_view name, Vec2 position, std::string_view icon,
                     dv::Text** amount, std::function<void()> onClick) {
    // The amount label goes out through the pointer, which must not be null; the price is left to
    // the caller, as gem and coin cards show it differently.
    dv::RectTransform* rect = Rect(parent, name, kTop, position, kPackSize);
    // Must stay the card's first child: the loops below find it with GetChild(0) to add the price.
    dv::RectTransform* body = Stretch(*rect, "Body");
    Picture(*Stretch(*body, "Shadow", {0, -8}, {0, 8}), Shape("rounded_rect", Color(0, 0, 0, 0.35f)));
    Picture(*Stretch(*body, "Face"), Art("panel_card", "rounded_rect", palette::kPanelRim), true);
    Picture(*Rect(*body, "Glow", kCentre, {0, 70}, {230, 230}),
            Shape("particle_soft", Color(1, 1, 1, 0.25f)));
    Picture(*Rect(*body, "Icon", kCentre, {0, 70}, {150, 150}), Art(icon, "circle"));
    *amount = Label(*body, "Amount", "0", 56, {0, -40}, {280, 70});
    auto* button = rect->gameObject().AddComponent<ButtonBase>();
    button->isOtherTarget = true;
    button->onClick.AddListener(std::move(onClick));
    return button;
}

}  // namespace

namespace HomeLayouts {

PanelShop* MakePanelShop(dv::Transform& canvas, CtrHome& home) {
    PanelFrame frame = MenuPanel(canvas, "PanelShop", "Shop", "icon_shop", kHeadingTop);
    auto* shop = frame.root->gameObject().AddComponent<PanelShop>();
    shop->canvasGroup = frame.group;
    dv::Ref<PanelShop> ref(shop);
    frame.close->onClick.AddListener([ref] {
        if (ref) ref->Close();
    });
    dv::RectTransform& body = *frame.body;

    LabelAt(body, "GemsHeading", kTop, "GEMS", 50, {0, -40}, {600, 70}, palette::kGem);
    // The offset is the top edge plus half the height: 80 down, then 350 for a block 700 high.
    dv::RectTransform* gems = Rect(body, "Gems", kTop, {0, -80 - 350}, {1000, 700});
    for (int i = 0; i < 6; ++i) {
        // Column from i % 3, row from the whole-number i / 3. Pack 4 gets x = -335 + 335 = 0 and y
        // = -165 - 354 = -519, the middle of the second row.
        const Vec2 at{-335.0f + 335.0f * static_cast<float>(i % 3),
                      -kPackSize.y / 2 - (kPackSize.y + 24) * (i / 3)};
        dv::Text* amount = nullptr;
        // The index is captured by value, so each card keeps its own number after the loop moves
        // on.
        ButtonBase* pack = PackCard(*gems, "GemPack" + std::to_string(i), at, "icon_gem", &amount, [ref, i] {
            if (ref) ref->Click_BuyGem(i);
        });
        dv::Text* cost =
            Label(*pack->transform().GetChild(0), "Cost", "FREE", 44, {0, -120}, {240, 70}, palette::kMint);
        shop->textGemValue.emplace_back(amount);
        shop->textGemCost.emplace_back(cost);
        shop->listTransformGem.emplace_back(&pack->transform());
    }

    LabelAt(body, "CoinsHeading", kTop, "COINS", 50, {0, -820}, {600, 70}, palette::kGold);
    dv::RectTransform* coins = Rect(body, "Coins", kTop, {0, -860 - 180}, {1000, 360});
    for (int i = 0; i < 3; ++i) {
        const Vec2 at{-335.0f + 335.0f * static_cast<float>(i), -kPackSize.y / 2};
        dv::Text* amount = nullptr;
        ButtonBase* pack =
            PackCard(*coins, "CoinPack" + std::to_string(i), at, "icon_coin", &amount, [ref, i] {
                if (ref) ref->Click_BuyCoin(i);
            });
        // Price returns the text beside the gem icon, so the list holds just the number to
        // rewrite.
        dv::Text* cost =
            Price(*pack->transform().GetChild(0), "Cost", {0, -120}, {230, 78}, "icon_gem", "0", 48);
        shop->textCoinValue.emplace_back(amount);
        shop->textCoinCost.emplace_back(cost);
        shop->listTransformCoin.emplace_back(&pack->transform());
    }
    (void)home;
    frame.root->gameObject().SetActive(false);
    return shop;
}

}  // namespace HomeLayouts
