#pragma once

#include "merge/rowbase.h"
#include "table/textrows.h"

#include <QStringList>
#include <vector>

// A three-way merge of a table's rows: what the window last read or saved (the base, as hashes),
// the window's rows now ("mine") and the file's rows now ("theirs", another program's version).
//
// A row is a value; the merge compares how often each row occurs. A row that one side removed is
// removed, a row that one side added is added, and an update is a removal plus an addition, so a
// sort or a move on one side removes and adds nothing. A base row that both sides changed, in
// different ways, keeps both new versions and is reported. The order is mine; each row that
// theirs added goes after the row that preceded it in theirs where that row is still there (a
// row that opens theirs opens the result), otherwise at the end. With an empty base (one that is
// not known) nothing counts as removed: rows found in both are kept once and every other row of
// theirs is added.
namespace RowMerge {
// A row of the base that both sides changed in different ways. Both versions are in the result;
// `mine` is empty where this side deleted the row and the other changed it (and the other way
// round).
struct Conflict {
    QStringList mine;
    QStringList theirs;
};

struct Result {
    explicit Result(int columns) : rows(columns) {}
    TextRows rows;
    std::vector<Conflict> conflicts; // in the order of the result
    bool changedMine = false;        // the result is not the window's rows
    bool changedTheirs = false;      // the result is not the file's rows
};

Result merge(const RowBase& base, const TextRows& mine, const TextRows& theirs);

// Whether a file's bytes are rows of this program's format, which a merge may take apart: text
// (no NUL byte) whose every line holds a TAB, as every line the program writes does. Anything
// else (another kind of file put in its place, a line typed without a TAB) is not merged.
bool holdsRows(QByteArrayView bytes);
} // namespace RowMerge
