// The sort keys against ICU's own collator, which weighs whole texts: the keys are built from
// its weights one character at a time, and must order texts exactly as it does.
#include "table/sortkeymaker.h"

#include <QRandomGenerator>
#include <QTest>
#include <unicode/ucol.h>

class TstSortKeyMaker : public QObject {
    Q_OBJECT
private slots:
    void agreesWithIcuCollator();
    void bytesThatAreNotUtf8CountAsLatin1();
};

// Random texts from pieces that matter: letter case, marks precomposed and apart, letters
// without a decomposition, compatibility letters, digits of two scripts, punctuation,
// symbols, Greek, Cyrillic, Han, Hangul and a character beyond the BMP. Numbers never begin
// with 0: leading zeros are the one place where the order adds to ICU's (they break ties).
void TstSortKeyMaker::agreesWithIcuCollator() {
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open("", &status);
    QVERIFY2(U_SUCCESS(status), u_errorName(status));
    ucol_setAttribute(collator, UCOL_NUMERIC_COLLATION, UCOL_ON, &status);
    ucol_setStrength(collator, UCOL_SECONDARY);
    QVERIFY(U_SUCCESS(status));

    const QStringList pieces{
        "a",       "A",      "b",       "z",      "e",
        "\u00E9",  "\u00C9", "e\u0301", "\u0301", "\u00DF",
        "ss",      "\u00E6", "ae",      "\u00F8", "o",
        "\u0142",  "l",      "\uFB01",  "fi",     "\u01C6",
        "d\u017E", "\u0131", "\u0130",  "i",      "\u03A3",
        "\u03C3",  "\u03C2", "\u03AC",  "\u0416", "\u0436",
        "\u0451",  "\u044F", "\u6F22",  "\uD55C", QString::fromUcs4(U"\U0001F600"),
        " ",       "-",      "_",       ".",      "&",
        "$",       "\u20AC", "0",       "1",      "2",
        "9",       "\u0663"};
    QRandomGenerator random(16);
    const auto text = [&] {
        QString result;
        const int length = random.bounded(7);
        for (int i = 0; i < length; ++i) {
            QString piece = pieces[random.bounded(int(pieces.size()))];
            if (piece == "0" && (result.isEmpty() || !result.back().isDigit()))
                piece = "1";
            result += piece;
        }
        return result;
    };

    SortKeyMaker maker;
    int disagreements = 0;
    for (int i = 0; i < 100000 && disagreements < 10; ++i) {
        const QString a = text();
        const QString b = text();
        const int icu =
            ucol_strcoll(collator, reinterpret_cast<const UChar*>(a.utf16()), int32_t(a.size()),
                         reinterpret_cast<const UChar*>(b.utf16()), int32_t(b.size()));
        const int ours = maker.compare(a, b);
        if (ours != icu) {
            ++disagreements;
            qWarning("\"%s\" against \"%s\": ICU %d, the keys %d", qPrintable(a), qPrintable(b),
                     icu, ours);
        }
    }
    ucol_close(collator);
    QCOMPARE(disagreements, 0);
}

void TstSortKeyMaker::bytesThatAreNotUtf8CountAsLatin1() {
    SortKeyMaker maker;
    const QByteArray latin1 = maker.keyOf("Caf\xE9 \xC0 x\xB2").toByteArray();
    QCOMPARE(latin1, maker.key(QString::fromLatin1("Caf\xE9 \xC0 x\xB2")));
    QVERIFY(latin1 != maker.key(QStringLiteral("Cafe A x2")));
}

QTEST_GUILESS_MAIN(TstSortKeyMaker)
#include "tst_sortkeymaker.moc"
