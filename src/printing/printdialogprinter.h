#pragma once

#include "platform/printer.h"

// The real printer: Qt's print dialog, and pages drawn on the QPrinter chosen there.
class PrintDialogPrinter : public Printer {
public:
    std::unique_ptr<PageSurface> printDialog(bool landscape) override;
};
