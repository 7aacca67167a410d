#pragma once

#include <QApplication>

// The application: starts the program (Open) and owns the one routine by which every road out
// of the program ends it.
class App : public QApplication {
    Q_OBJECT
public:
    App(int& argc, char** argv);

    // Start-up: read the preferences, then show the Topics window.
    void Open();

    // The quit routine: closes the Topics window, then the Specific Topic window, then any other
    // window, running each Close handler once, and ends the event loop with `exitCode`.
    static void quitProgram(int exitCode = 0);
    static bool isQuitting();
    // For tests that start the program over in one process.
    static void resetQuitState();
};
