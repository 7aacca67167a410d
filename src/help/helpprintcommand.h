#pragma once

// "Print Help", from the Topics window or the Help window: prints the Help window's text as it
// stands (a Help window made for it has the fixed help text) on portrait pages, then closes the
// Help window, whether or not anything was printed.
namespace HelpPrintCommand {
void run();
} // namespace HelpPrintCommand
