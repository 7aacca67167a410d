/*
 * Gives each test its own configuration folder by pointing XDG_CONFIG_HOME at a temporary
 * directory and resetting the shared state's topic and prefs. The destructor puts the variable
 * back as it was. File helpers work inside the "Notara 2" folder under it.
 */
#include "support/testdatafolder.h"

#include "state/sharedstate.h"
#include "windows/windows.h"

#include <QDir>
#include <QFile>
#include <QtGlobal>

TestDataFolder::TestDataFolder()
    : m_oldConfigHome(qgetenv("XDG_CONFIG_HOME")),
      m_hadConfigHome(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    // m_dir is declared first, so the temporary directory already exists here.
    qputenv("XDG_CONFIG_HOME", m_dir.path().toLocal8Bit());
    Windows::state().topic = Module1();
    Windows::state().prefs = prefModule();
}

TestDataFolder::~TestDataFolder() {
    if (m_hadConfigHome)
        qputenv("XDG_CONFIG_HOME", m_oldConfigHome);
    else
        qunsetenv("XDG_CONFIG_HOME");
}

QString TestDataFolder::dataPath() const {
    return m_dir.path() + QStringLiteral("/Notara 2");
}

QString TestDataFolder::filePath(const QString& name) const {
    return dataPath() + QLatin1Char('/') + name;
}

void TestDataFolder::makeDataFolder() const {
    QDir().mkpath(dataPath());
}

void TestDataFolder::writeFile(const QString& name, const QByteArray& bytes) const {
    makeDataFolder();
    QFile file(filePath(name));
    // If the file cannot be opened, nothing is written and no error is reported.
    if (file.open(QIODevice::WriteOnly))
        file.write(bytes);
}

QByteArray TestDataFolder::readFile(const QString& name) const {
    QFile file(filePath(name));
    // A missing or unreadable file reads the same as an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool TestDataFolder::exists(const QString& name) const {
    return QFile::exists(filePath(name));
}
