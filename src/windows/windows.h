#pragma once

class SharedState;
class Window1;
class Window2;
class Help;
class AboutBox;
class selfTest;

// One shared instance per window class, each made with the state of this run of the program. The
// accessor named after the class returns the window, creating it (controls, then its Open handler,
// then showing it) when none exists. Closing a window destroys it; hiding keeps it.
namespace Windows {
// The state the windows share, with the requests they make answered: quitting, and going from
// one main window to the other.
SharedState& state();

// The quit routine: closes the Topics window, then the Specific Topic window, then any other
// window, running each Close handler once, and ends the event loop with `exitCode`.
// `unattended`: nobody is there to answer a question (a termination signal, the end of the
// desktop session).
void quit(int exitCode, bool unattended);

::Window1* Window1();
::Window1* existingWindow1();
::Window2* Window2();
::Window2* existingWindow2();
::Help* Help();
::Help* existingHelp();
// Made hidden when new, so that it can be placed before it shows.
::Help* hiddenHelp();
::AboutBox* AboutBox();
::AboutBox* existingAboutBox();
::AboutBox* hiddenAboutBox();
::selfTest* selfTest();
::selfTest* existingSelfTest();

// Brings the main window that shows (the Topics window or the Specific Topic window) in front of
// the others and gives it the keyboard, restoring it when minimised; a dialog open in front of it
// stays in front. Nothing happens while neither shows.
void bringForward();
} // namespace Windows

class updateWindow;

namespace Windows {
// The update window; making it starts a check.
::updateWindow* updateWindow();
::updateWindow* existingUpdateWindow();
} // namespace Windows
