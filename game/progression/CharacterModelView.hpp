#pragma once

struct BallSkinData;

namespace dv {
class GameObject;
class Transform;
}  // namespace dv

// The character standing in a menu: its picture with the launcher model's idle bob, shown under a
// holder of the UI. The menus are drawn on the canvas, over the world, so the copy is a UI element
// with the model's look and animations rather than the world-space launcher model itself.
namespace CharacterModelView {

// Removes the model shown under `holder` (its children) and places a copy for
// `character`, filling the holder. Answers the copy.
dv::GameObject* Show(dv::Transform& holder, const BallSkinData& character);

}  // namespace CharacterModelView
