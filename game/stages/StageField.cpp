/*
 * Looks the field up in the scene registry on every call.
 */
#include "game/stages/StageField.hpp"

#include "game/frame/SceneRegistry.hpp"

StageField* StageField::instance() {
    return SceneRegistry::Find<StageField>();
}
