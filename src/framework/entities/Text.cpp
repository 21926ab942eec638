/*
 * Keeps a template string and writes it, with numbered placeholders filled in, to the node's
 * label.
 */
#include "framework/entities/Text.h"

#include "platform/ui/Label.h"

namespace Kestrow::Entities {

namespace {
void replaceAll(std::string& s, const std::string& from, const std::string& to) {
    // An empty search string matches at every position, so the loop would never end.
    if (from.empty()) return;
    // The search resumes after the inserted text, so the value "a^1" put in for "^1" is not
    // expanded again.
    for (size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
    }
}

// Placeholders are replaced in increasing order, so with ten values "^1" also hits inside "^10".
std::string fill(std::string text, const std::vector<std::string>& values) {
    // Numbering starts at 1: "^1/^2" with the values 7 and 9 becomes "7/9".
    for (size_t i = 0; i < values.size(); ++i) replaceAll(text, '^' + std::to_string(i + 1), values[i]);
    return text;
}
}  // namespace

void Text::SetText(std::string_view text) {
    parameter = std::string(text);
    SetValue(parameter);
}

void Text::SetData(const std::vector<int>& values) {
    std::vector<std::string> texts;
    texts.reserve(values.size());
    for (int v : values) texts.push_back(std::to_string(v));
    SetData(texts);
}

// The template itself is left unchanged, so SetData can be called again with new values.
void Text::SetData(const std::vector<std::string>& values) { SetValue(fill(parameter, values)); }

void Text::SetValue(std::string_view text) {
    // Bypasses the template; a later SetData overwrites this text.
    if (components.text) components.text->text = std::string(text);
}

}  // namespace Kestrow::Entities
