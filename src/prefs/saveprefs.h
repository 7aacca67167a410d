#pragma once

// Replaces the preferences file with the Topics window's saved geometry and the Specific Topic
// window's live geometry (creating that window when it does not exist yet; one never shown keeps
// its saved top and left). False, after telling the user, when the file could not be written;
// the previous file is then left whole.
bool savePrefs();
