#pragma once

#include "engine/core/Math.hpp"
#include "engine/core/Prefab.hpp"

#include <string_view>

class DragRotation;
class GuideLine;
class Player;
struct BallSkinData;

namespace dv {
class GameObject;
class ParticleSystem;
class Scene;
class TextMesh;
class Transform;
}  // namespace dv

// The launcher's side of the play scene, for the scene builder: the ball templates, the launcher with
// its aim guide and aim area, and the field's edges the balls and the guide need. Sprites come from the
// game's atlas (RegisterGameArt) when it is there.
//
//   LauncherTemplates::DefineLayers();
//   LauncherTemplates::BuildFieldEdges(scene, {-3, 3, 6.5f, -5});
//   auto launcher = LauncherTemplates::BuildLauncher(scene, {});
//   launcher.player->Dragons = ...;                  // the character models
//   launcher.player->returnBallHilightObject = ...;  // the HUD's highlight
class LauncherTemplates {
  public:
    LauncherTemplates() = delete;

    // Sorting orders: the guide over the blocks, the balls (Ball::kSortingOrder) over the guide.
    static constexpr int kGuideOrder = 18;
    static constexpr int kGuideDotOrder = 19;
    static constexpr int kBallImageOrder = 21;
    static constexpr int kGainLabelOrder = 41;

    // The physics layers of balls and of the guide's walls: found by name, or given the first free
    // index from 8 on. Balls pass through each other and through the guide's walls.
    static void DefineLayers();

    // The ball of a catalogue character (its ballName sprite), made once per name per process so that
    // its pool keys on the same template whatever scene asks.
    static dv::PrefabRef BallTemplate(const BallSkinData& character);
    static dv::PrefabRef BallTemplate(std::string_view ballName);

    struct FieldEdges {
        float left = -3;     // the inner face of the left wall
        float right = 3;     // of the right wall
        float top = 6.5f;    // of the ceiling
        float launchY = -5;  // the launcher's line: balls crossing it downwards are home
    };
    // Solid walls outside the three edges; the guide's walls on them ("RayTriggerL", "RayTriggerR" and
    // "RayTriggerT", the top named "TriggerReal T"), each moved in by a ball's radius when the scene
    // starts so that the guide bounces where a ball's centre does; and the "InTrigger" strip just
    // below the launcher's line. Call DefineLayers first. Answers the solid walls, for the scene to
    // wire what stands on them.
    struct FieldWalls {
        dv::GameObject* left = nullptr;
        dv::GameObject* right = nullptr;
        dv::GameObject* top = nullptr;
    };
    static FieldWalls BuildFieldEdges(dv::Scene& scene, const FieldEdges& edges);

    struct Layout {
        // The first volley's launch point; its y is the launcher's line.
        dv::Vec3 launchPoint{0, -5, 0};
        // The range of the launch point's x.
        float minX = -2.8f;
        float maxX = 2.8f;
        // Where the character model stands.
        dv::Vec3 characterPosition{0, -5.9f, 0};
    };
    struct Launcher {
        Player* player = nullptr;
        GuideLine* guide = nullptr;
        dv::GameObject* ballImage = nullptr;
        dv::Transform* characterPos = nullptr;
        dv::ParticleSystem* fxGet = nullptr;
        dv::TextMesh* gainLabel = nullptr;
    };
    // The launcher object (Player), its guide with the lines and dots under the guide's first child and
    // the resting ball after them, the model's place, the collect sparkle and the gain label. The
    // catalogue and every character's ball template are wired in; the character models, the HUD's
    // highlight and the aim area (BuildAimArea) are the builder's.
    static Launcher BuildLauncher(dv::Scene& scene, const Layout& layout);

    // The guide alone, under `parent` at its origin.
    static GuideLine* BuildGuide(dv::Transform& parent);

    // The aim area: an invisible raycast target spread over the whole of `canvas`, placed under
    // everything else on it, turning `pivot`. Everything of the UI that covers it takes a press first.
    // Call it once the canvas holds the rest of the HUD, or keep it the canvas's first child.
    static DragRotation* BuildAimArea(dv::Transform& canvas, dv::Transform& pivot);
};
