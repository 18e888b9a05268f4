#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"

#include <vector>

namespace dv {
class Button;
class CanvasGroup;
class GameObject;
class Image;
class Text;
class Transform;
}  // namespace dv

// The home screen's buy confirmation, shared by the shop and the player's page. The buyer adds its
// confirm action to buttonOK before opening it; OK then closes the popup (UIReset, always the first
// listener) and runs the action, while Cancel only closes it and so drops the action.
class PopupBuy : public dv::Component {
  public:
    std::vector<const dv::Sprite*> spriteCoin;
    std::vector<const dv::Sprite*> spriteGem;
    std::vector<const dv::Sprite*> spriteIcon;
    dv::Ref<dv::Image> imageIcon;
    dv::Ref<dv::Image> imageCoin;
    dv::Ref<dv::Image> imageBall;
    dv::Ref<dv::GameObject> coinGroup;
    dv::Ref<dv::GameObject> ballSkinGroup;
    dv::Ref<dv::Text> textValue;
    dv::Ref<dv::Text> textTitle;
    dv::Ref<dv::Transform> popup;
    dv::Ref<dv::Transform> renderTransform;
    dv::Ref<dv::CanvasGroup> canvasGroup;
    dv::Ref<dv::Button> buttonOK;

    void UIReset();
    // A coin pack: its picture and the amount.
    void SetGem(int index, int value);
    // A profile icon, at its native size.
    void SetIcon(int index);
    void Open();
    void Click_Cancel();
};
