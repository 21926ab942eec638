#pragma once

// SIGTERM, SIGINT and SIGHUP end the game as closing its window does: the handler only notes
// the signal (async-signal-safe), and the frame loop ends, saves and reports.
class StopSignals {
public:
    static void Install();
    static bool Requested();
    // The signal that asked to stop, 0 when none did.
    static int Which();
};
