#pragma once

#include "engine/ui/Image.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiEvent.hpp"

#include <string>

namespace dv {

// A one-line text field. Pressing it focuses it (SDL text input starts, a caret blinks at the end of
// the text); typed text and Backspace edit it; Return or pressing elsewhere ends the edit.
//
// onValueChanged runs after every change and its listeners may set the text again (a filter that
// strips characters): that inner change takes effect at once without running the listeners again.
class InputField : public Selectable {
  public:
    // Shows the text (its rich text is turned off: what the player typed is shown as typed).
    Ref<Text> textComponent;
    // Shown while the text is empty.
    Ref<Graphic> placeholder;
    // In characters; 0 means no limit.
    int characterLimit = 0;
    Color caretColor = Color::Hex(0xdbd5e4);
    float caretWidth = 4;          // canvas units
    float caretBlinkRate = 0.85f;  // blinks per second
    UiEvent<const std::string&> onValueChanged;
    UiEvent<const std::string&> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool isFocused() const { return focused_; }

    void ActivateInputField();
    // Ends the edit (onEndEdit) when focused.
    void DeactivateInputField();

    unsigned pointerEvents() const override { return kPointerDownBit | kPointerUpBit | kPointerClickBit; }
    void OnSelect() override;
    void OnDeselect() override;
    void OnKeyboardEvent(const Input::Event& event) override;

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

  private:
    std::string limited(std::string text) const;
    void apply(std::string text, bool notify);
    void refreshDisplay();
    void placeCaret();

    std::string text_;
    bool focused_ = false;
    bool notifying_ = false;
    double focusTime_ = 0;
    Ref<Image> caret_;
};

}  // namespace dv
