#pragma once

#include "platform/printer.h"
#include "platform/useranswers.h"
#include "transfer/importpreviewer.h"

#include <QStringList>

// The user as the benchmark plays it: no message or question ever waits for a click. Each one is
// recorded, because in a benchmark run any of them means that something went wrong. Screens and
// the clock are the real ones.
class BenchPlatform : public UserAnswers, public Printer, public ImportPreviewer {
public:
    BenchPlatform();           // installs itself as the current user, printer and import preview
    ~BenchPlatform() override; // and goes back to the real ones

    // Texts of the messages and questions shown so far, oldest first.
    QStringList shown() const { return m_shown; }
    void clearShown() { m_shown.clear(); }

    void message(QWidget* parent, const QString& text) override;
    bool confirm(QWidget* parent, const QString& text) override;
    bool shiftDown() override { return false; }
    bool openUrl(const QUrl& url) override;
    UpgradeAnswer upgradeDialog(QWidget* parent, const QString& title, const QString& text,
                                const QString& explanation) override;
    void beep() override {}
    std::unique_ptr<PageSurface> printDialog(bool landscape) override;
    Version chooseVersion(QWidget* parent, const QString& text) override;
    CopyAnswer mergeCopy(QWidget*, const QString&) override { return CopyAnswer::NotNow; }

    // The file the next file dialog answers with; the import preview is always accepted.
    QString nextFile;
    QString saveFileName(QWidget*, const QString&, const QString&, const QStringList&,
                         QString*) override {
        return nextFile;
    }
    QString openFileName(QWidget*, const QString&, const QStringList&) override { return nextFile; }
    bool previewImport(QWidget*, ImportPreview&) override { return true; }

private:
    QStringList m_shown;
};
