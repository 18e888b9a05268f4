#include "game/progression/CharacterModelView.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/ProceduralAnimations.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "engine/render/SpriteAtlas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/UiKit.hpp"
#include "game/progression/BallSkinData.hpp"

namespace CharacterModelView {

dv::GameObject* Show(dv::Transform& holder, const BallSkinData& character) {
    // Destroy waits for the end of the frame; an old copy must not show beside the new one, also when
    // two selections come in one frame.
    for (int i = 0; i < holder.childCount(); ++i) {
        dv::GameObject& old = holder.GetChild(i)->gameObject();
        old.SetActive(false);
        dv::Destroy(&old);
    }
    dv::RectTransform* rect = UiKit::AddStretch(holder, "Model_" + std::to_string(character.id));
    auto* image = UiKit::AddImage(*rect, dv::SpriteAtlas::Get(character.dragonImage), dv::Color::White());
    image->preserveAspect = true;
    rect->gameObject().AddComponent<dv::ProceduralAnimations>();
    rect->gameObject().AddComponent<dv::Animator>();
    return &rect->gameObject();
}

}  // namespace CharacterModelView
