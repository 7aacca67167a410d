#pragma once

#include <QtGlobal>
#include <QVarLengthArray>

struct UCollator;

// The weights ICU's root collation gives one character at a time. The sort order (SortKeyMaker)
// and finding text (FindText) both take a character's weights from here, so that a letter that
// sorts beside another also finds it: ø as o, ß as ss, æ as ae.
//
// Asking per character leaves out what ICU weighs only over several characters (contractions),
// in both alike.
class RootCollation {
public:
    struct Weight {
        quint32 primary;   // its bytes big-endian, unused low bytes zero; 0 for a mark
        quint16 secondary; // the accent weight, likewise
    };
    using Weights = QVarLengthArray<Weight, 8>;

    RootCollation();
    ~RootCollation();
    RootCollation(const RootCollation&) = delete;
    RootCollation& operator=(const RootCollation&) = delete;

    // The weights of a character that count beyond letter case, in order, put into `weights`: a
    // primary weight with its secondary one, or a secondary weight alone for a mark; nothing for
    // a character that counts for nothing (a control character, a soft hyphen). Should ICU fail
    // to open, the character's case-folded code point stands for its one weight.
    void weightsOf(char32_t codePoint, Weights& weights) const;

private:
    UCollator* m_collator = nullptr;
};
