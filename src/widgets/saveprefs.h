#pragma once

class SharedState;

// Replaces the preferences file with the windows' placements as `state` holds them (see
// SharedState::writePrefs). False, after telling the user, when the file could not be written;
// the previous file is then left whole.
bool savePrefs(const SharedState& state);
