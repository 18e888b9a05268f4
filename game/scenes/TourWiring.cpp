#include "game/scenes/TourWiring.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Transform.hpp"
#include "game/home/ButtonBase.hpp"

ButtonBase* TourButton(dv::Transform* root, std::string_view path) {
    dv::Transform* found = root ? root->Find(path) : nullptr;
    return found ? found->gameObject().GetComponent<ButtonBase>() : nullptr;
}
