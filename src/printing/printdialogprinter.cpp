#include "printing/printdialogprinter.h"

#include "printing/printersurface.h"

#include <QPrintDialog>
#include <QPrinter>

namespace {
Printer* g_replacement = nullptr;
} // namespace

Printer& Printer::current() {
    static PrintDialogPrinter real;
    return g_replacement ? *g_replacement : real;
}

void Printer::setCurrent(Printer* printer) {
    g_replacement = printer;
}

std::unique_ptr<PageSurface> PrintDialogPrinter::printDialog(bool landscape) {
    std::unique_ptr<QPrinter> printer = PrinterSurface::newPrinter(landscape);
    // No parent: a free-standing modal dialog. The pages are drawn whole, so no page range.
    QPrintDialog dialog(printer.get(), nullptr);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
    if (dialog.exec() != QDialog::Accepted)
        return nullptr;
    return std::make_unique<PrinterSurface>(std::move(printer));
}
