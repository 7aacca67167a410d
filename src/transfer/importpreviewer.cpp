/*
 * Picks the previewer the program asks: an installed replacement when one is set, else one lazily
 * built dialog previewer. The dialog's heading choice is copied back only on OK.
 */
#include "transfer/importpreviewer.h"

#include "transfer/importdialog.h"

namespace {
ImportPreviewer* g_replacement = nullptr;
} // namespace

ImportPreviewer& ImportPreviewer::current() {
    static ImportDialogPreviewer real;
    return g_replacement ? *g_replacement : real;
}

void ImportPreviewer::setCurrent(ImportPreviewer* previewer) {
    g_replacement = previewer;
}

bool ImportDialogPreviewer::previewImport(QWidget* parent, ImportPreview& preview) {
    ImportDialog dialog(preview, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    preview.firstLineIsHeading = dialog.firstLineIsHeading();
    return true;
}
