#pragma once

#include "game/frame/PopupBase.hpp"

namespace dv {
class InputField;
}

// The nickname popup of my page; it lifts its frame while the field is edited.
class PopupInputName : public PopupBase {
  public:
    dv::Ref<dv::InputField> textNickInput;

    void Start() override;
    void ClickOK();
    void StartEditing();
    void ValueChanged();
    void EndEditing();
    // The field gaining focus starts the edit.
    void Update() override;

  private:
    bool wasFocused_ = false;
};
