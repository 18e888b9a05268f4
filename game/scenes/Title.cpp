#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/frame/Data.hpp"
#include "game/frame/UiKit.hpp"
#include "game/home/CoverArt.hpp"
#include "game/home/LoadingAnim.hpp"
#include "game/scenes/SceneKit.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/services/CtrTitle.hpp"
#include "game/services/VersionCheckLogic.hpp"

#include <string>

using namespace SceneKit;

namespace {

constexpr dv::Vec2 kPanelSize{920, 940};
// The required update's panel has one button and sits lower by the second one's height.
constexpr float kOneButtonTrim = 180;
constexpr dv::Color kShade{0, 0, 0, 0.6f};

struct UpdatePanelText {
    const char* name;
    const char* heading;
    const char* body;
    // Whether the player may go on without updating.
    bool offersLater;
};

// A modal over the title: a shade that keeps touches off the title, a rounded panel with a heading,
// a line or two, the store button and, unless the update is required, a button to go on.
dv::GameObject* AddUpdatePanel(dv::RectTransform& canvas, CtrTitle* title, const UpdatePanelText& text) {
    dv::RectTransform* root = AddRect(canvas, text.name, kCentre, {0, 0}, {0, 0});
    root->Stretch();
    auto* shade = root->gameObject().AddComponent<dv::Image>();
    shade->setColor(kShade);

    const float trim = text.offersLater ? 0.0f : kOneButtonTrim;
    dv::Image* panel = AddPanel(*root, "Panel", kCentre, {0, 0}, {kPanelSize.x, kPanelSize.y - trim});
    dv::Transform& box = panel->transform();
    AddLabel(box, "Heading", text.heading, 84, {0, 340 - trim / 2}, {kPanelSize.x - 80, 120});
    AddLabel(box, "Body", text.body, 48, {0, 150 - trim / 2}, {kPanelSize.x - 100, 220}, kTextOnDark);

    dv::Ref<CtrTitle> owner(title);
    const float updateY = -110.0f - trim / 2;
    AddButton(box, "Button Update", "Update", kCentre, {0, updateY}, kMint, [owner] {
        if (owner) owner->AppUpdate();
    });
    if (text.offersLater) {
        AddButton(box, "Button Later", "Later", kCentre, {0, -310}, kTeal, [owner] {
            if (owner) owner->LoadNext();
        });
    }
    root->gameObject().SetActive(false);
    return &root->gameObject();
}

}  // namespace

void BuildTitle(dv::Scene& scene) {
    AddMainCamera(scene);
    auto* title = scene.CreateGameObject("CtrTitle")->AddComponent<CtrTitle>();
    auto* versionCheck = scene.CreateGameObject("VersionCheckLogic")->AddComponent<VersionCheckLogic>();
    versionCheck->versionUrl = Data::url_version;
    title->versionCheck = versionCheck;

    // The loading cover clears over this screen and closes over it again: the backdrop, the wordmark
    // and the spinner stand where the cover draws them, so the start reads as one screen.
    dv::RectTransform* canvas = AddCanvas(scene);
    dv::RectTransform* backdrop = AddRect(*canvas, "Backdrop", kCentre, {0, 0}, {0, 0});
    backdrop->Stretch();
    CoverArt::AddBackdrop(*backdrop);
    CoverArt::AddWordmark(*backdrop)->gameObject().setName("Wordmark");

    dv::RectTransform* spinner = AddRect(*canvas, "Loading", kCentre, CoverArt::kSpinnerPosition, {200, 200});
    dv::RectTransform* group = AddRect(*spinner, "Group", kCentre, {0, 0}, {0, 0});
    group->Stretch();
    auto* loadingAnim = spinner->gameObject().AddComponent<LoadingAnim>();
    loadingAnim->canvasGroupLoading = group->gameObject().AddComponent<dv::CanvasGroup>();
    loadingAnim->canvasGroupLoading->setAlpha(0);
    loadingAnim->loading = CoverArt::AddSpinner(*group, {0, 0}, 56, 30, dv::Color::White());
    title->loadingAnim = loadingAnim;
    AddLabel(*canvas, "Caption", "Loading", 44, CoverArt::kCaptionPosition, {800, 70}, kTextOnDark);

    dv::RectTransform* version = AddRect(*canvas, "Version", kBottom, {0, 110}, {800, 60});
    UiKit::AddText(*version, "Version " + Data::version, 40, kTextOnDark);

    title->DefaultUpdatePanel = AddUpdatePanel(*canvas, title,
                                               {"DefaultUpdatePanel", "Update available",
                                                "A new version of Dragon Volley\nis ready for you.", true});
    title->MustUpdatePanel =
        AddUpdatePanel(*canvas, title,
                       {"MustUpdatePanel", "Time to update",
                        "This version is far behind.\nUpdate for the newest stages\nand dragons.", true});
    title->ForceUpdatePanel =
        AddUpdatePanel(*canvas, title,
                       {"ForceUpdatePanel", "Update required",
                        "This version can no longer play.\nPlease update to continue.", false});
}
