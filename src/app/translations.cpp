#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace Translations {
namespace {
struct Installed {
    std::unique_ptr<QTranslator> own;
    std::unique_ptr<QTranslator> qt;
};

Installed& installed() {
    static Installed translators;
    return translators;
}

// A translator for `locale` from `folder`, or nullptr when there is none; load() tries the
// locale's languages in order ("de_DE", then "de").
std::unique_ptr<QTranslator> loaded(const QLocale& locale, const QString& name,
                                    const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return nullptr;
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
} // namespace

bool install(const QLocale& locale) {
    // Numbers in the texts follow the same locale ("14.985 von 1.000.000 Zeilen").
    QLocale::setDefault(locale);
    Installed& now = installed();
    for (const auto& translator : {now.own.get(), now.qt.get()}) {
        if (translator)
            QCoreApplication::removeTranslator(translator);
    }
    now.own = loaded(locale, QStringLiteral("notara2"), QStringLiteral(":/i18n"));
    now.qt = loaded(locale, QStringLiteral("qtbase"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    return now.own != nullptr;
}
} // namespace Translations
