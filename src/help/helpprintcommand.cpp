#include "help/helpprintcommand.h"

#include "help/help.h"
#include "help/helptextarea.h"
#include "printing/printjob.h"
#include "windows/windows.h"

#include <QTextDocument>

namespace HelpPrintCommand {
void run() {
    PrintJob::printHelpText([]() -> const QTextDocument& {
        // Made only to be printed and closed again, a new Help window need not show.
        return *Windows::hiddenHelp()->TextArea1->document();
    });
    if (::Help* help = Windows::existingHelp())
        help->close();
}
} // namespace HelpPrintCommand
