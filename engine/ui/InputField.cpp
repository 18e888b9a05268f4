/*
 * Edits a string held in text_ and mirrors it into a Text, a placeholder and a caret image. Typed
 * text, Backspace and the public setters all go through apply, which limits, compares, stores,
 * refreshes the display and then notifies, in that order. Selection starts an edit; deselection,
 * Return or disabling ends it, and focused_ decides whether keys are taken and whether the caret
 * may show. The caret is placed in LateUpdate, separately from text changes.
 */
#include "engine/ui/InputField.hpp"

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Font.hpp"
#include "engine/ui/EventSystem.hpp"
#include "engine/ui/RectTransform.hpp"

#include <SDL.h>

#include <cmath>

namespace dv {

namespace {

void setTextInput(bool on) {
    // Without a video subsystem (headless) typed text comes from Input::QueueText alone.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on) {
        SDL_StartTextInput();
    } else {
        SDL_StopTextInput();
    }
}

// Drops the last code point.
void popCodePoint(std::string& s) {
    while (!s.empty() && (static_cast<unsigned char>(s.back()) & 0xC0) == 0x80) s.pop_back();
    // The loop above removed the continuation bytes, so this takes the lead byte, or the single
    // byte of an ASCII character.
    if (!s.empty()) s.pop_back();
}

}  // namespace

// Counts code points, not bytes, so the cut never lands inside a well-formed character: a limit of
// 2 on "héllo" keeps "hé", which is 3 bytes.
std::string InputField::limited(std::string text) const {
    if (characterLimit <= 0) return text;
    std::size_t pos = 0, count = 0;
    while (pos < text.size() && count < static_cast<std::size_t>(characterLimit)) {
        DecodeUtf8(text, pos);
        ++count;
    }
    text.resize(pos);
    return text;
}

void InputField::apply(std::string text, bool notify) {
    text = limited(std::move(text));
    // Compared after limiting, so typing a fourth letter into a full three-letter field is no
    // change and runs no listeners.
    if (text == text_) return;
    text_ = std::move(text);
    refreshDisplay();
    // A listener that sets the text again (a filter) changes it without a second round of listeners.
    if (!notify || notifying_) return;
    notifying_ = true;
    // Listeners get a copy, because one that sets the text again replaces text_ while the
    // reference is still in use.
    std::string value = text_;
    onValueChanged.Invoke(value);
    notifying_ = false;
}

void InputField::setText(std::string text) {
    apply(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    apply(std::move(text), false);
}

void InputField::ActivateInputField() {
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    // The blink is timed from here, so the caret starts its visible half as soon as the field
    // gains focus.
    focusTime_ = Time::unscaledTime();
    setTextInput(true);
    refreshDisplay();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the listeners run, so a listener that causes another deactivation meets the
    // guard above and onEndEdit does not fire twice.
    focused_ = false;
    setTextInput(false);
    refreshDisplay();
    std::string value = text_;
    onEndEdit.Invoke(value);
}

void InputField::OnSelect() {
    ActivateInputField();
}
void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnKeyboardEvent(const Input::Event& event) {
    if (!focused_) return;
    if (event.kind == Input::Event::Kind::Text) {
        // Line breaks and control characters have no place in a one-line field.
        std::string typed;
        for (char c : event.text) {
            // The cast matters where char is signed: UTF-8 bytes from 0x80 up would otherwise be
            // negative and be dropped.
            if (static_cast<unsigned char>(c) >= 0x20 && c != 0x7f) typed += c;
        }
        if (!typed.empty()) setText(text_ + typed);
    } else if (event.kind == Input::Event::Kind::KeyDown) {
        if (event.key == KeyCode::Backspace) {
            // Works on a copy because apply compares the new text with text_. On an empty field
            // the copy stays empty and nothing happens.
            std::string shorter = text_;
            popCodePoint(shorter);
            setText(std::move(shorter));
        } else if (event.key == KeyCode::Return) {
            // A field can be focused by a direct ActivateInputField call without being selected.
            // Clearing the selection would not reach it then, so it ends its own edit.
            if (EventSystem::currentSelected() == &gameObject()) {
                EventSystem::SetSelected(nullptr);  // deselecting ends the edit
            } else {
                DeactivateInputField();
            }
        }
    }
}

void InputField::OnEnable() {
    refreshDisplay();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Disabling in the middle of an edit still ends it properly: text input stops and onEndEdit
    // runs with the current text.
    DeactivateInputField();
    if (Image* c = caret_.get()) c->setEnabled(false);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    placeCaret();
}

void InputField::refreshDisplay() {
    if (Text* t = textComponent.get()) {
        t->richText = false;
        t->setText(text_);
    }
    if (Graphic* p = placeholder.get()) p->setEnabled(text_.empty());
}

void InputField::placeCaret() {
    Text* t = textComponent.get();
    if (!t) return;
    auto* textRect = componentCast<RectTransform>(&t->transform());
    if (!textRect) return;
    // At 0.85 blinks per second the period is about 1.18 s, with the caret shown for the first
    // 0.59 s. A rate of zero or less gives period 0, which means a steady caret.
    float period = caretBlinkRate > 0 ? 1 / caretBlinkRate : 0;
    bool visible =
        focused_ && (period <= 0 || std::fmod(Time::unscaledTime() - focusTime_, period) < period / 2);
    // Created on the first focus, as a child of the text's rect, so the text's local coordinates
    // can place it directly.
    if (!caret_ && focused_) {
        GameObject* go = t->gameObject().scene().CreateGameObject<RectTransform>("Caret", textRect);
        Image* image = go->AddComponent<Image>();
        // Keeps the caret from catching presses meant for the field.
        image->raycastTarget = false;
        caret_ = image;
    }
    Image* c = caret_.get();
    if (!c) return;
    c->setEnabled(visible);
    if (!visible) return;
    c->setColor(caretColor);
    // Starts as the font size and is passed by address, so EndOfText can replace it with its own
    // figure.
    float lineHeight = t->fontSize;
    Vec2 end = t->EndOfText(&lineHeight);
    auto* rt = static_cast<RectTransform*>(&c->transform());
    // Anchored at the text's pivot, so the anchored position is the point in the text's local space.
    rt->Set(textRect->pivot(), textRect->pivot(), {0, 0.5f}, {end.x + caretWidth * 0.25f, end.y},
            {caretWidth, lineHeight * 0.8f});
}

}  // namespace dv
