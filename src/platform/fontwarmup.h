#pragma once

// Reading the system's font configuration is the largest single piece of start-up: some
// fifty XML files parsed before the first text can be measured. It needs nothing from Qt, so a
// helper thread does it while the main thread loads the platform plugin and builds the
// application; the first window waits for it before it measures any text.
namespace FontWarmUp {
// Starts the helper thread. Does nothing when the font configuration library is not in use.
void start();
// Waits for the helper thread, if one was started and has not yet been waited for.
void finish();
} // namespace FontWarmUp
