#pragma once

#include "document/versionchoice.h"

#include <QDateTime>
#include <QString>

// What a document needs from the window that shows it, so that the document itself touches no
// widget: whether the window may be changed under the user's hands now, the questions and
// messages about its file, and a word before and after its rows are read again so that the list
// can keep its selection and scroll position. A document without a user asks nobody: it keeps
// both versions of a conflict and tells nothing.
class DocumentUser {
public:
    virtual ~DocumentUser() = default;

    // A question on screen, an open menu or a row being dragged: the rows must stay as the
    // handler that waits for them left them, so a change on the disk is looked at later.
    virtual bool busy() const { return false; }
    // Another program changed the file and the window its rows: which version to keep.
    virtual VersionChoice chooseVersion(const QString& text) {
        Q_UNUSED(text)
        return VersionChoice::KeepBoth;
    }
    // A message with OK.
    virtual void tell(const QString& text) { Q_UNUSED(text) }
    // A word that needs no answer and should not stop the user, shown once in passing (rows
    // another program changed were merged with the window's own).
    virtual void note(const QString& text) { Q_UNUSED(text) }
    // The rows are about to be read again from the file, and have just been.
    virtual void aboutToReadAgain() {}
    virtual void readAgain() {}
    // The time that names a copy set aside in the folder "Conflicts".
    virtual QDateTime now() const { return QDateTime::currentDateTime(); }
};
