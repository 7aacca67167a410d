#include "widgets/limitedfield.h"

#include "table/storedtext.h"
#include "table/textlimit.h"

#include <limits>
#include <QEvent>
#include <QHash>
#include <QStyle>
#include <QStyleOptionFrame>
#include <QTextBoundaryFinder>
#include <QValidator>

namespace {
// Moves `position` back, or forward, to the nearest boundary between two characters.
qsizetype characterBoundary(const QString& text, qsizetype position, bool forward) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(position);
    if (finder.isAtBoundary())
        return position;
    const qsizetype moved = forward ? finder.toNextBoundary() : finder.toPreviousBoundary();
    return moved < 0 ? position : moved;
}
} // namespace

// The field's validator sees every change of the text before it shows. A change made by the
// user (a key, a paste, a drop, an input method) is the only kind that leaves undo history
// behind while it is checked: the program's setText() clears that history first, so what the
// program sets is always taken whole. A change that would take the text past what is allowed
// keeps only the inserted characters that fit; when none fits, the field stays as it was, its
// undo history intact. Undo and redo bring back texts the field has held, which stand.
class LimitedField::Limiter : public QValidator {
public:
    explicit Limiter(LimitedField* field) : QValidator(field), m_field(field) {}

    State validate(QString& input, int& position) const override {
        if (!m_field->isUndoAvailable() || m_field->m_held.contains(qHash(input)))
            return Acceptable;
        const QString& before = m_field->m_before;
        // Where the texts differ is the change: what the user inserted, in place of what was
        // there (the selection, if any).
        qsizetype head = 0;
        const qsizetype shorter = std::min(before.size(), input.size());
        while (head < shorter && before[head] == input[head])
            ++head;
        qsizetype tail = 0;
        while (tail < shorter - head &&
               before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
            ++tail;
        head = characterBoundary(input, head, false);
        tail = input.size() - characterBoundary(input, input.size() - tail, true);
        if (head + tail > input.size())
            tail = input.size() - head;
        const QString inserted = input.sliced(head, input.size() - head - tail);
        const QString cleaned = enteredText(inserted);
        const qsizetype allowed = m_field->m_allowed;
        if (cleaned == inserted && (input.size() <= allowed || TextLimit::length(input) <= allowed))
            return Acceptable;

        const QStringView left = QStringView(input).first(head);
        const QStringView right = QStringView(input).last(tail);
        const QString fit = TextLimit::fitting(left, cleaned, right, allowed);
        if (fit.isEmpty() && !cleaned.isEmpty())
            return Invalid;
        QString fitted;
        fitted.reserve(left.size() + fit.size() + right.size());
        fitted.append(left).append(fit).append(right);
        input = fitted;
        position = int(head + fit.size());
        return Acceptable;
    }

private:
    LimitedField* m_field;
};

LimitedField::LimitedField(int limit, QWidget* parent)
    : QLineEdit(parent), m_limit(limit), m_allowed(limit) {
    // The limit is the validator's; QLineEdit's own would cut what the program sets.
    setMaxLength(std::numeric_limits<int>::max());
    setValidator(new Limiter(this));
    // textEdited comes just before textChanged, and only for the user's changes.
    connect(this, &QLineEdit::textEdited, this, &LimitedField::textEditedByUser);
    connect(this, &QLineEdit::textChanged, this, &LimitedField::remember);
}

void LimitedField::textEditedByUser() {
    m_edited = true;
}

void LimitedField::remember(const QString& text) {
    if (!m_edited) {
        // Set by the program: the user may edit it within its own length, and a value longer
        // than the field shows its beginning, as the list does.
        m_allowed = text.size() <= m_limit ? m_limit
                                           : std::max<qsizetype>(m_limit, TextLimit::length(text));
        if (!isUndoAvailable())
            m_held.clear(); // no earlier text can come back
        setCursorPosition(0);
    }
    m_edited = false;
    m_held.insert(qHash(text));
    m_before = text;
}

void LimitedField::resizeEvent(QResizeEvent* event) {
    QLineEdit::resizeEvent(event);
    fitTextHeight();
}

void LimitedField::changeEvent(QEvent* event) {
    QLineEdit::changeEvent(event);
    if (event->type() == QEvent::StyleChange || event->type() == QEvent::FontChange)
        fitTextHeight();
}

// A theme with deep padding in its fields (Adwaita's) leaves a field of the designed height too
// little room for a line of text, and cuts the letters' lower parts. Then the text takes
// room from the padding, as much as it lacks, never more than the field has.
void LimitedField::fitTextHeight() {
    QStyleOptionFrame option;
    initStyleOption(&option);
    const QRect contents = style()->subElementRect(QStyle::SE_LineEditContents, &option, this);
    const int missing =
        std::min(fontMetrics().height() - contents.height(), height() - contents.height());
    const int top = missing > 0 ? -std::min((missing + 1) / 2, contents.top()) : 0;
    const int bottom = missing > 0 ? -(missing + top) : 0;
    if (textMargins() != QMargins(0, top, 0, bottom))
        setTextMargins(0, top, 0, bottom);
}
