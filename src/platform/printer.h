#pragma once

#include <memory>

class PageSurface;

// The system's print dialog and the printer the user chooses there. The program asks
// Printer::current(); tests install their own with setCurrent() and draw onto pages they record.
// The real one, and with it current(), lives with the printing code (printing/printdialogprinter),
// so that this layer builds no print dialog itself.
class Printer {
public:
    virtual ~Printer() = default;

    static Printer& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(Printer* printer);

    // The print dialog, modal, opened with landscape or portrait pages preset. Returns the page
    // surface of the printer the user chose, or nullptr when the user cancelled.
    virtual std::unique_ptr<PageSurface> printDialog(bool landscape) = 0;
};
