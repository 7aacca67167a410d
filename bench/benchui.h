#pragma once

class ListBox;
class QWidget;

// Steps the benchmark takes on the windows the way the event loop and the user would.
namespace BenchUi {
// Runs the event loop until the window is on screen; false when it is not after five seconds.
bool waitExposed(QWidget* window);

// Paints the widget and its children now, as the event loop would right after a change: the
// events already due run first (an item view lays itself out from a zero-time timer after its
// model changed), then a synchronous repaint into the window's surface, then whatever the paint
// left queued.
void paintNow(QWidget* widget);

// Clicks the heading of a list box's column with the mouse.
void clickHeading(ListBox* list, int column);

// The dark pixels of the list's rows as they were last drawn onto the window's surface (not
// drawn again for the purpose): proof that a paint showed the rows. -1 when the platform cannot
// give the picture back.
int inkInList(ListBox* list);

// Gives the heap's free memory back to the system, so that the next run touches new memory
// as the first run of a fresh process would, rather than pages an earlier run left behind.
void releaseFreeMemory();
} // namespace BenchUi
