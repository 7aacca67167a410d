#pragma once

#include <QIcon>

// The program's icon, a card index drawn for it (data/icons/notara2.svg), as its windows wear it.
namespace ProgramIcon {
// Made from pixels built into the program, so it needs no file and no image reader.
QIcon icon();
} // namespace ProgramIcon
