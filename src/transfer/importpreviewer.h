#pragma once

#include "transfer/importpreview.h"

class QWidget;

// Shows the rows a file would bring in before they are imported. The program asks
// ImportPreviewer::current(); tests install their own with setCurrent() and play the user.
class ImportPreviewer {
public:
    virtual ~ImportPreviewer() = default;

    static ImportPreviewer& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(ImportPreviewer* previewer);

    // True when the user chose OK. The user may change `preview.firstLineIsHeading`.
    virtual bool previewImport(QWidget* parent, ImportPreview& preview) = 0;
};

// The real preview: the modal import dialog.
class ImportDialogPreviewer : public ImportPreviewer {
public:
    bool previewImport(QWidget* parent, ImportPreview& preview) override;
};
