#pragma once

#include "widgets/placedwindow.h"

class QLabel;
class QPushButton;

// The Self Test window: the program's version and the button that starts the update check.
class selfTest : public PlacedWindow {
    Q_OBJECT
public:
    selfTest();

    // Runs once for a new window, before it is shown.
    void Open();

    void Label2_Open();
    // "Check for Updates": opens the update window, then closes this one.
    void PushButton1_Action();

    // "Check Now" in the Topics window: the one Self Test window, made when there is none, comes
    // to the front where it stands.
    static void showWindow();

    QLabel* Label1;
    QLabel* Label2;
    QPushButton* PushButton1;

protected:
    // Return and Enter press the default button, wherever the focus is.
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
};
