#pragma once

class QLocale;

// The program in the user's language: its own texts (notara2_xx.qm, built into the program) and
// Qt's (qtbase_xx.qm, from Qt's translations folder), so that Qt's dialogs and the buttons of
// message boxes speak the same language. Where no translation exists, the texts stay English.
namespace Translations {
// Installs the translations for `locale`, replacing those installed before, and makes it the
// default locale, so that numbers in the texts follow it too. True when the program's own
// translation was found.
bool install(const QLocale& locale);
} // namespace Translations
