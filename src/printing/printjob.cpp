/*
 * Runs one print command and reports when the printer refused the pages. run takes the time stamp
 * and asks the platform's print dialog for a surface. It passes both to the drawing callback, then
 * finishes the job. printHelpText builds on run: it checks that the page has room before it
 * fetches the text and prints it.
 */
#include "printing/printjob.h"

#include "platform/clock.h"
#include "platform/printer.h"
#include "platform/useranswers.h"
#include "printing/styledtextprinter.h"
#include "printlayout/helpprintlayout.h"
#include "printlayout/pagesurface.h"
#include "printlayout/timestamp.h"

#include <QCoreApplication>
#include <QString>

namespace PrintJob {
bool run(bool landscape, const std::function<void(PageSurface&, const QString&)>& drawPages) {
    UserAnswers& user = UserAnswers::current();
    // Taken before the dialog, which may stay open a while: every page carries the same moment.
    const QString timeStamp = printTimeStamp(Clock::current().now());
    // A null surface means the dialog was cancelled. That returns false at once, with no message
    // and no drawing.
    const std::unique_ptr<PageSurface> page = Printer::current().printDialog(landscape);
    if (!page)
        return false;
    drawPages(*page, timeStamp);
    // When finish fails, run still returns true, because the dialog was accepted; only the message
    // tells the user that nothing came out.
    if (!page->finish()) {
        user.message(nullptr, QCoreApplication::translate(
                                  "PrintJob", "Sorry, nothing was printed: the printer or "
                                              "the file to print to could not be opened."));
    }
    return true;
}

void printHelpText(const std::function<const QTextDocument&()>& text) {
    run(false, [&text](PageSurface& page, const QString& timeStamp) {
        // This is checked before text() is called, so a page too small for the layout never
        // fetches the document. run still finishes the job afterwards.
        if (!HelpPrintLayout::hasRoom(page.Width(), page.Height())) {
            UserAnswers::current().message(
                nullptr, QCoreApplication::translate(
                             "PrintJob", "Sorry, the help text cannot be printed: the printable "
                                         "area of the page is too small. Choose a larger paper "
                                         "size and try again."));
            return;
        }
        // The copy is laid out at the same width that printPages assumes for this page.
        StyledTextPrinter printer(text(), page, HelpPrintLayout::textWidth(page.Width()));
        HelpPrintLayout::printPages(page, printer, timeStamp);
    });
}
} // namespace PrintJob
