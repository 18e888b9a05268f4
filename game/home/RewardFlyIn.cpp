/*
 * Hands out a reward by one of two routes. With a fly-in present, the amount and a world-space
 * start point go to it and no GameData counter is touched here; without one, the amount is added
 * to the counter directly. Only one route runs per call, so the amount is not added twice here.
 */
#include "game/home/RewardFlyIn.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/CanvasSystem.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/GameData.hpp"
#include "game/home/CommonUI.hpp"
#include "game/home/GetItem.hpp"

namespace RewardFlyIn {

namespace {

// The world point under the centre of a UI element, where the burst starts.
dv::Vec2 WorldPointOf(const dv::Transform* from) {
    // A null pointer also fails this cast, so a grant without a source element starts its burst at
    // the default point.
    const auto* rect = dynamic_cast<const dv::RectTransform*>(from);
    const dv::Camera* camera = dv::Camera::main();
    if (!rect || !camera) return {};
    dv::CanvasSystem::ForceUpdateCanvases();
    return camera->ScreenToWorldPoint(rect->worldRect().center()).xy();
}

}  // namespace

void Grant(ItemGetType item, int amount, const dv::Transform* from) {
    if (amount == 0) return;
    GetItem* flyIn = CommonUI::CurrentFlyIn();
    if (!flyIn) {
        switch (item) {
            case ItemGetType::Coin:
                GameData::Coin += amount;
                break;
            case ItemGetType::Gem:
                GameData::Gem += amount;
                break;
            case ItemGetType::Book:
                GameData::Book += amount;
                break;
            // Exp changes no counter on this route and starts no animation on the other.
            case ItemGetType::Exp:
                break;
        }
        return;
    }
    const dv::Vec2 at = WorldPointOf(from);
    switch (item) {
        case ItemGetType::Coin:
            flyIn->GetCoin(amount, at.x, at.y);
            break;
        case ItemGetType::Gem:
            flyIn->GetGem(amount, at.x, at.y);
            break;
        case ItemGetType::Book:
            flyIn->GetBook(amount, at.x, at.y);
            break;
        case ItemGetType::Exp:
            break;
    }
}

}  // namespace RewardFlyIn
