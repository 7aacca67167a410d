#include "benchplatform.h"

#include "printlayout/pagesurface.h"

BenchPlatform::BenchPlatform() {
    UserAnswers::setCurrent(this);
    Printer::setCurrent(this);
    ImportPreviewer::setCurrent(this);
}

BenchPlatform::~BenchPlatform() {
    UserAnswers::setCurrent(nullptr);
    Printer::setCurrent(nullptr);
    ImportPreviewer::setCurrent(nullptr);
}

void BenchPlatform::message(QWidget*, const QString& text) {
    m_shown.append(text);
}

bool BenchPlatform::confirm(QWidget*, const QString& text) {
    m_shown.append(text);
    return false; // Cancel: the benchmark never agrees to anything it did not plan
}

bool BenchPlatform::openUrl(const QUrl& url) {
    m_shown.append(QStringLiteral("open ") + url.toString());
    return false;
}

UserAnswers::UpgradeAnswer BenchPlatform::upgradeDialog(QWidget*, const QString&,
                                                        const QString& text, const QString&) {
    m_shown.append(text);
    return UpgradeAnswer::Cancel;
}

std::unique_ptr<PageSurface> BenchPlatform::printDialog(bool) {
    m_shown.append(QStringLiteral("print dialog"));
    return nullptr; // Cancel: the benchmark prints nothing
}

UserAnswers::Version BenchPlatform::chooseVersion(QWidget*, const QString& text) {
    m_shown.append(text);
    return Version::Cancel; // nothing is saved over a file the benchmark did not expect to change
}
