#pragma once

#include <functional>

class PageSurface;
class QString;
class QTextDocument;

// One print command as the user meets it: the time stamp is taken as the command starts, the
// system's print dialog opens (modal, with landscape or portrait pages preset), and the pages are
// drawn on the surface it returns. A cancelled dialog prints nothing and says nothing.
namespace PrintJob {
// Runs `drawPages` with the surface and the time stamp; false when the dialog was cancelled.
bool run(bool landscape, const std::function<void(PageSurface&, const QString&)>& drawPages);

// Prints a styled text (the help text) on portrait pages. `text` gives it once the user has
// chosen a printer, and only then.
void printHelpText(const std::function<const QTextDocument&()>& text);
} // namespace PrintJob
