#pragma once

#include <QByteArray>

// Two large tables of five columns that the kill test has saved over each other, as the bytes of
// their files: A of about 20 MB and B of about 24 MB, different in every row, so a file that is
// neither exactly A nor exactly B is damaged.
namespace BigTables {
inline QByteArray fileBytes(char which) {
    const bool isA = which == 'A';
    const int rows = isA ? 300000 : 360000;
    QByteArray bytes;
    bytes.reserve(qsizetype(rows) * 64);
    for (int i = 0; i < rows; ++i) {
        const QByteArray n = QByteArray::number(i);
        bytes += isA ? "Alpha name " : "Bravo name ";
        bytes += n;
        bytes += "\t555 ";
        bytes += QByteArray::number(isA ? 1000000 + i : 9000000 - i);
        bytes += isA ? "\tHigh Street " : "\tLow Road ";
        bytes += n;
        bytes += isA ? "\tTown\tnote " : "\tVillage\tremark ";
        bytes += n;
        bytes += "\t\n";
    }
    return bytes;
}
} // namespace BigTables
