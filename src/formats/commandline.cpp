/*
 * Reads the program's command line before any application object exists and decides what follows:
 * running on, or printing the help, the version or a mistake and stopping. The parser also knows
 * Qt's own options, hidden from the help, so that they pass without complaint. The answer comes
 * back as an Outcome whose texts are already bytes in the local encoding.
 */
#include "formats/commandline.h"

#include "appversion.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QFileInfo>

namespace CommandLine {
namespace {

// Options that QGuiApplication, QApplication and the X11 platform plugin read from the command
// line themselves. They are known here only so that they are not taken for mistakes.
const char* const kQtOptionsWithValue[] = {
    "platform",
    "platformpluginpath",
    "platformtheme",
    "plugin",
    "qwindowgeometry",
    "geometry",
    "qwindowtitle",
    "title",
    "qwindowicon",
    "icon",
    "session",
    "style",
    "stylesheet",
    "display",
    "name",
    "visual",
    "qmljsdebugger",
};
// These take no value, so the argument after them is left alone.
const char* const kQtFlags[] = {"reverse", "testability", "widgetcount", "dograb", "nograb"};

// The base name of the first argument: "/usr/bin/tool" gives "tool"; an empty list or name falls
// back to a fixed name.
QString programName(const QStringList& arguments) {
    const QString name =
        arguments.isEmpty() ? QString() : QFileInfo(arguments.constFirst()).fileName();
    return name.isEmpty() ? QStringLiteral("notara2") : name;
}

QString helpText(const QCommandLineParser& parser, const QString& program) {
    QString text = parser.helpText();
    // The parser names the program only when an application object exists, and here none does
    // yet: its usage line is made again.
    const qsizetype endOfUsage = text.indexOf(QLatin1Char('\n'));
    text.replace(0, endOfUsage, QStringLiteral("Usage: %1 [options]").arg(program));
    text += QStringLiteral(
        "\nQt's own options are accepted as well, for example -style NAME, -platform NAME and\n"
        "-display NAME (see the Qt documentation of QApplication and QGuiApplication).\n");
    return text;
}

} // namespace

Outcome parse(const QStringList& arguments) {
    QCommandLineParser parser;
    // Qt's own options are words after one dash (-style, -platform), not bundles of letters.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setApplicationDescription(
        QStringLiteral("%1 keeps small tables of facts about topics. Its files are in the folder\n"
                       "\"Notara 2\" inside $XDG_CONFIG_HOME (usually ~/.config).")
            .arg(QLatin1String(AppIdentity::ProductName)));
    const QCommandLineOption help({QStringLiteral("h"), QStringLiteral("help")},
                                  QStringLiteral("Shows this help and exits."));
    const QCommandLineOption version({QStringLiteral("v"), QStringLiteral("version")},
                                     QStringLiteral("Shows the version and exits."));
    parser.addOption(help);
    parser.addOption(version);
    // Each takes a value, so in "-style fusion" the word "fusion" is taken as the option's value
    // and not reported as an unexpected argument.
    for (const char* name : kQtOptionsWithValue) {
        QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
    for (const char* name : kQtFlags) {
        QCommandLineOption option{QString::fromLatin1(name), QString()};
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }

    const QString program = programName(arguments);
    Outcome outcome;
    QString mistake;
    // parse() rather than process(), which would print and exit on its own; here every case is
    // handed back to the caller.
    if (!parser.parse(arguments))
        mistake = parser.errorText();
    else if (!parser.positionalArguments().isEmpty())
        mistake = QStringLiteral("Unexpected argument '%1'.")
                      .arg(parser.positionalArguments().constFirst());

    // A mistake wins over help and version, and help over version: "-h -v" gives only the help.
    if (!mistake.isEmpty()) {
        outcome.run = false;
        outcome.exitCode = 2;
        // The mistake comes first, then a blank line and the whole help.
        outcome.err = (program + QStringLiteral(": ") + mistake + QLatin1String("\n\n") +
                       helpText(parser, program))
                          .toLocal8Bit();
    } else if (parser.isSet(help)) {
        outcome.run = false;
        outcome.out = helpText(parser, program).toLocal8Bit();
    } else if (parser.isSet(version)) {
        outcome.run = false;
        outcome.out = QStringLiteral("%1 %2\n")
                          .arg(QLatin1String(AppIdentity::ProductName),
                               QLatin1String(AppVersion::LongVersion))
                          .toLocal8Bit();
    }
    return outcome;
}

QStringList fromArgv(int argc, const char* const* argv) {
    QStringList arguments;
    arguments.reserve(argc);
    // argv[0] stays the first element: parse() skips it as the program's name, and programName()
    // reads it.
    for (int i = 0; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    return arguments;
}

} // namespace CommandLine
