#pragma once

#include "widgets/placedwindow.h"

class HelpTextArea;
class QPushButton;

// The Help window: the help text in a text area, each heading bold and blue. The text can be
// typed into; what is typed stays only in the open window.
class Help : public PlacedWindow {
    Q_OBJECT
public:
    Help();

    // Runs once for a new window, before it is shown.
    void Open();

    // Makes the nine headings bold and blue, then leaves the caret before the first character.
    void TextArea1_Open();
    // Shows where the text area's selection starts and how long it is.
    void PushButton1_Action();

    void EnableMenuItems();
    bool _FilePrintHelp_Action();

    // "Show Help" from a main window whose saved top and left are given: the one Help window,
    // made when there is none, goes 20 points below and right of them (higher up when it would
    // run past the bottom of the screen's usable area) and comes to the front.
    static void showBelow(const PlacedWindow* caller, int savedTop, int savedLeft);

    HelpTextArea* TextArea1;
    QPushButton* PushButton1;

protected:
    void closeEvent(QCloseEvent* event) override;
};
