/*
 * Hands the translation of one key to a text setter, at most once per object.
 */
#include "application/LocalizationText.h"

#include "application/I18NManager.h"
#include "platform/Log.h"

namespace Kestrow::Application {

LocalizationText::LocalizationText(std::string key_, Setter setText)
    : key(std::move(key_)), setter(std::move(setText)) {}

void LocalizationText::SetTarget(Setter setText) {
    setter = std::move(setText);
}

void LocalizationText::Start() {
    if (started) return;
    // Set before the setter check, so a Start without a setter also uses up the single write.
    started = true;
    if (!setter) {
        LOG_WARN("LocalizationText '%s' has no text widget", key.c_str());
        return;
    }
    setter(I18NManager::Instance().GetValue(key));
}

}  // namespace Kestrow::Application
