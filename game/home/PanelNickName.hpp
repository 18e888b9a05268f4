#pragma once

#include "engine/core/Component.hpp"
#include "engine/core/Object.hpp"

namespace dv {
class InputField;
class RectTransform;
}  // namespace dv

// The nickname panel the home screen shows on a player's first visit: letters and digits only, at
// least three of them. It lifts itself while the field is edited, so the keyboard leaves it in view.
class PanelNickName : public dv::Component {
  public:
    dv::Ref<dv::InputField> textNickInput;
    dv::Ref<dv::RectTransform> myPanel;

    void ClickOK();
    void StartEditing();
    void ValueChanged();
    void EndEditing();
    // The field gaining focus starts the edit.
    void Update() override;
    void ClosePanel();

  private:
    bool wasFocused_ = false;
};
