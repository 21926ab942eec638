/*
 * Forwards typed reads and writes to one preference store, which Store() picks on each call: the
 * engine's if there is one, otherwise a static in-memory fallback. Booleans are kept as the ints 1
 * and 0, and counters are read, changed and written back. Save obeys the savesDeferred flag while
 * Flush and FlushInBackground ignore it, so whoever turns deferral on has to call one of those two
 * to get changes written.
 */
#include "framework/Storage.h"

#include <cstdint>

#include "platform/Log.h"
#include "platform/Preferences.h"
#include "platform/Services.h"

namespace Kestrow {

platform::Preferences& Storage::Store() {
    // Looked up afresh each time, so an engine store set up later takes over from then on; values
    // already in the fallback are not carried across.
    if (platform::Preferences* prefs = platform::services().preferences) return *prefs;
    // Reads and writes stay consistent for the session; dropping writes instead would break
    // every read-modify-write counter in the game.
    static platform::Preferences fallback;
    static bool warned = false;
    if (!warned) {
        warned = true;
        LOG_WARN("storage: no preference store is set up; settings and counters are kept in memory only");
    }
    return fallback;
}

int Storage::GetInt(std::string_view key, int def) {
    return Store().getInt(key, def);
}
void Storage::SetInt(std::string_view key, int value) {
    Store().setInt(key, value);
}

std::string Storage::GetString(std::string_view key, std::string_view def) {
    return Store().getString(key, def);
}
void Storage::SetString(std::string_view key, std::string_view value) {
    Store().setString(key, value);
}

bool Storage::GetBool(std::string_view key) {
    // An absent key reads as false, and so does a stored 2 or -1.
    return Store().getInt(key, 0) == 1;
}
void Storage::SetBool(std::string_view key, bool value) {
    Store().setInt(key, value ? 1 : 0);
}

void Storage::IncreaseInt(std::string_view key, int n) {
    // One reference serves both the read and the write, so the two cannot land in different
    // stores.
    platform::Preferences& store = Store();
    // Unsigned arithmetic: wraps like the original's int instead of being undefined.
    uint32_t sum = static_cast<uint32_t>(store.getInt(key, 0)) + static_cast<uint32_t>(n);
    store.setInt(key, static_cast<int32_t>(sum));
}

void Storage::DecreaseInt(std::string_view key, int n) {
    platform::Preferences& store = Store();
    // Unsigned so that it wraps: -2147483648 minus 1 is stored as 2147483647.
    uint32_t diff = static_cast<uint32_t>(store.getInt(key, 0)) - static_cast<uint32_t>(n);
    store.setInt(key, static_cast<int32_t>(diff));
}

bool Storage::HasKey(std::string_view key) {
    return Store().hasKey(key);
}
void Storage::DeleteKey(std::string_view key) {
    Store().deleteKey(key);
}
namespace {
bool savesDeferred = false;
}

void Storage::Save() {
    // While deferred this does nothing, and the changes stay pending in the store.
    if (!savesDeferred) Store().save();
}
void Storage::Flush() {
    Store().save();
}
void Storage::FlushInBackground() {
    Store().saveInBackground();
}
void Storage::SetSavesDeferred(bool deferred) {
    savesDeferred = deferred;
}
bool Storage::SavesDeferred() {
    return savesDeferred;
}
size_t Storage::PendingChanges() {
    return Store().pendingChanges();
}
void Storage::Clear() {
    Store().deleteAll();
}

}  // namespace Kestrow
