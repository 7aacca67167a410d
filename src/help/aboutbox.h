#pragma once

#include "widgets/placedwindow.h"

class SharedState;

class QLabel;
class QPushButton;

// The About box: the program's name and version, the credits, and buttons to write to the author
// or to visit the maker's web site.
class AboutBox : public PlacedWindow {
    Q_OBJECT
public:
    explicit AboutBox(const SharedState& state);

    // Runs once for a new box, before it is shown: the version, then the first placement.
    void Open();

    // Places the box near the main window whose saved top lies lower on the screen.
    void Event_Open();
    void Label4_Open();
    void PushButton1_Action();
    void PushButton2_Action();

    // "About..." in the Topics window: the one About box, made when there is none, goes 20 points
    // below and right of the Topics window (higher up when it would run past the bottom of the
    // screen's usable area) and comes to the front.
    static void showFromTopics();

    QPushButton* PushButton1;
    QPushButton* PushButton2;
    QLabel* Label2;
    QLabel* Label1;
    QLabel* Label3;
    QLabel* Label4;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    const SharedState& m_state;
    // Where a box that is not yet placed stands: centred across the usable area.
    void placeByDefault();
    void placeNearTopicsWindow(int savedTopicsTop);
};
