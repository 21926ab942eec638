#pragma once

#include <functional>
#include <string>

namespace Kestrow::Application {

// Translates a text widget's fixed label once, on the widget's first frame. The widget side is a
// plain setter so this stays independent of the UI classes; the scene binds it to its text:
//     LocalizationText("SETTINGS", [text](const std::string& s) { text->SetValue(s); })
// A key given as a string literal in this form is checked by the key test (see I18NManager.h).
class LocalizationText {
public:
    using Setter = std::function<void(const std::string&)>;

    LocalizationText() = default;
    LocalizationText(std::string key, Setter setText);

    // The widget to write to; may be set after construction, before the first frame.
    void SetTarget(Setter setText);

    // The first frame: writes I18NManager's translation of key to the widget. Later calls and a
    // missing widget do nothing.
    void Start();

    bool HasStarted() const { return started; }

    std::string key = " ";

private:
    Setter setter;
    bool started = false;
};

}  // namespace Kestrow::Application
