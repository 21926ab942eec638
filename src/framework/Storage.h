#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {
class Preferences;
}

namespace Kestrow {

// The game's access to the preference store (platform::services().preferences). Writes are
// visible at once; Save() makes them survive a crash. Without an engine store the game runs on
// an in-memory store that keeps nothing (logged once).
class Storage {
public:
    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view def = {});
    static void SetString(std::string_view key, std::string_view value);
    // True exactly when the stored int is 1.
    static bool GetBool(std::string_view key);
    static void SetBool(std::string_view key, bool value);
    // Read (absent is 0), add or subtract n, store; wraps at the 32-bit edges.
    static void IncreaseInt(std::string_view key, int n);
    static void DecreaseInt(std::string_view key, int n);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Makes the pending changes survive a crash. While a frame loop flushes the store (the
    // root's save scheduler, SetSavesDeferred) this only leaves them to that flush, which runs
    // at the end of a frame at most once a second; otherwise it writes now.
    static void Save();
    // Writes the pending changes now (waiting for the disk).
    static void Flush();
    // Hands the pending changes to the store's writer thread; the frame does not wait.
    static void FlushInBackground();
    static void SetSavesDeferred(bool deferred);
    static bool SavesDeferred();
    static size_t PendingChanges();
    // Deletes every key.
    static void Clear();

private:
    static platform::Preferences& Store();
};

}  // namespace Kestrow
