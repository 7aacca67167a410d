#pragma once

#include <QString>

class QDateTime;

// The folder "Notara 2" inside the user's preferences folder, and the one place where a topic's
// name becomes a file path.
namespace DataFolder {
QString preferencesFolder();
QString path();
// Creates the folder when it is missing; false when it cannot be made.
bool ensureExists();

QString topicsFilePath(); // "notaratopics.txt"
QString prefsFilePath();  // "notara2.txt"
// "Deleted": where deleted rows files wait for an undo when the desktop has no trash. It is a
// folder, so no topic's rows file is ever looked for in it.
QString deletedFolderPath();

// Why a topic's name cannot name a rows file, as a sentence for the user; empty when it can.
QString topicNameProblem(const QString& name);

// The rows file of a topic: an existing file of the folder whose name is the topic's name and
// ".txt" in any letter case, otherwise exactly that name and ".txt". Empty when the name
// cannot be used (see topicNameProblem), so no name ever leads outside the folder or onto the
// program's own files.
QString rowsFilePath(const QString& topic);

// The folder "Conflicts" inside the data folder, where one version of a file goes when the
// program and another program both changed it. Nothing in it is ever read as data.
QString conflictsFolderPath();
// A new name in that folder for a version of the file `fileName` set aside at `when`: the
// file's name with the time before its suffix ("Doctors 2024-06-07 14.03.22.txt"), never one that
// exists. The folder is made when missing; empty when it cannot be.
QString conflictFilePath(const QString& fileName, const QDateTime& when);
} // namespace DataFolder
