#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A fresh preferences folder for one test: points XDG_CONFIG_HOME at a temporary folder and
// resets the program's shared state, so no test touches the real home folder or sees another's.
class TestDataFolder {
public:
    TestDataFolder();
    ~TestDataFolder();

    QString configPath() const { return m_dir.path(); }
    QString dataPath() const; // configPath()/"Notara 2"
    QString filePath(const QString& name) const;

    void makeDataFolder() const;
    void writeFile(const QString& name, const QByteArray& bytes) const;
    QByteArray readFile(const QString& name) const;
    bool exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldConfigHome;
    bool m_hadConfigHome;
};
