#include "table/rootcollation.h"

#include <QChar>
#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>

RootCollation::RootCollation() {
    UErrorCode status = U_ZERO_ERROR;
    m_collator = ucol_open("", &status);
    if (U_FAILURE(status)) {
        if (m_collator)
            ucol_close(m_collator);
        m_collator = nullptr;
    }
}

RootCollation::~RootCollation() {
    if (m_collator)
        ucol_close(m_collator);
}

void RootCollation::weightsOf(char32_t codePoint, Weights& weights) const {
    weights.clear();
    if (!m_collator) {
        // Three bytes that are never zero, in the order of the code points.
        const char32_t folded = QChar::toCaseFolded(codePoint);
        weights.append({((quint32(folded >> 14) + 2) << 24) |
                            ((quint32((folded >> 7) & 0x7F) + 1) << 16) |
                            ((quint32(folded & 0x7F) + 1) << 8),
                        0x0500});
        return;
    }
    UChar text[2];
    int32_t length = 0;
    if (codePoint < 0x10000) {
        text[length++] = UChar(codePoint);
    } else {
        text[length++] = UChar((codePoint >> 10) + 0xD7C0);
        text[length++] = UChar((codePoint & 0x3FF) | 0xDC00);
    }
    UErrorCode status = U_ZERO_ERROR;
    UCollationElements* iterator = ucol_openElements(m_collator, text, length, &status);
    if (U_FAILURE(status))
        return;
    bool continues = false; // the last weights may still get their second half
    for (;;) {
        const int32_t order = ucol_next(iterator, &status);
        if (order == UCOL_NULLORDER || U_FAILURE(status))
            break;
        const quint32 ce = quint32(order);
        // Weights of more than two bytes come in two halves; the second is marked in its lowest
        // bits and carries the low bytes of the primary and secondary weight.
        if ((ce & 0xC0) == 0xC0) {
            if (continues) {
                weights.back().primary |= ce >> 16;
                weights.back().secondary |= quint16((ce >> 8) & 0xFF);
            }
            continues = false;
            continue;
        }
        continues = false;
        if ((ce & 0xFFFFFF00u) == 0)
            continue; // counts only where letter case counts
        weights.append({ce & 0xFFFF0000u, quint16(((ce >> 8) & 0xFF) << 8)});
        continues = true;
    }
    ucol_closeElements(iterator);
}
