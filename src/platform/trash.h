#pragma once

#include <QString>

// The desktop's trash, where a deleted topic's rows file goes so that the user can still bring it
// back. The program asks Trash::current(); tests install their own with setCurrent().
class Trash {
public:
    virtual ~Trash() = default;

    static Trash& current();
    // Installs a replacement (not owned); nullptr goes back to the real one.
    static void setCurrent(Trash* trash);

    // Moves a file to the trash; false when there is no trash or the move failed. `pathInTrash`
    // gets where the file is now.
    virtual bool moveToTrash(const QString& path, QString* pathInTrash) = 0;
};

// The trash of the user's desktop, through Qt.
class DesktopTrash : public Trash {
public:
    bool moveToTrash(const QString& path, QString* pathInTrash) override;
};
