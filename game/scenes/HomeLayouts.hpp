#pragma once

#include "engine/render/Sprite.hpp"

#include <vector>

class CtrHome;
class PanelMyPage;
class PanelRanking;
class PanelShop;
class PanelStart;

namespace dv {
class Transform;
}

// The home screen's panels and sheets, each laid out under the home canvas and wired into `home`.
// Used by the home builder only.
namespace HomeLayouts {

// The profile icons' pictures, by icon id, from the icon list.
std::vector<const dv::Sprite*> ProfileIconSprites();

PanelStart* MakePanelStart(dv::Transform& canvas, CtrHome& home);
PanelShop* MakePanelShop(dv::Transform& canvas, CtrHome& home);
PanelMyPage* MakePanelMyPage(dv::Transform& canvas, CtrHome& home);
PanelRanking* MakePanelRanking(dv::Transform& canvas, CtrHome& home);
void MakeSettingsSheet(dv::Transform& canvas, CtrHome& home);
void MakeRechargePopUp(dv::Transform& canvas, CtrHome& home);
void MakeDailyGiftPanel(dv::Transform& canvas, CtrHome& home);
// The nickname panel the player card opens; it destroys itself once a name is taken or it is closed.
void MakePanelNickName(dv::Transform& canvas);
// Opens the nickname popup over `canvas`; it destroys itself when closed.
void OpenPopupInputName(dv::Transform& canvas);

}  // namespace HomeLayouts
