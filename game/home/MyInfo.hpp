#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"
#include "engine/render/Sprite.hpp"

#include <vector>

namespace dv {
class CanvasGroup;
class Image;
class Slider;
class Text;
}  // namespace dv

// The player card at the top of the home screen: the chosen profile icon, the nickname, the level and
// the experience towards the next one. Hidden until the home screen's first refresh fills it.
class MyInfo : public dv::Component {
  public:
    dv::Ref<dv::Image> imageIcon;
    dv::Ref<dv::Text> textName;
    dv::Ref<dv::Text> textLv;
    dv::Ref<dv::Slider> slider;
    dv::Ref<dv::CanvasGroup> canvasGroup;
    // The pictures of my page's icon list, by icon id (the builder hands the same list to both).
    std::vector<const dv::Sprite*> iconSprites;

    void Awake() override;
    void SetMyInfo();

    // The picture of icon `id`; a stored id the list does not have shows icon 0 instead of nothing.
    const dv::Sprite* IconSprite(int id) const;
};
