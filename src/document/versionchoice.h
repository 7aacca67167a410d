#pragma once

// Which version of a file to keep when another program changed it while the window changed its
// rows too: both (the other one set aside in the folder "Conflicts"), the other program's, or
// neither for now.
enum class VersionChoice { KeepBoth, UseOther, Cancel };
