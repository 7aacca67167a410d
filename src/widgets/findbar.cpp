/*
 * Lays out the find bar as field, counts and close button in one row. It passes the field's text
 * changes on as textChanged, and turns both a close click and Escape in the field into
 * closeRequested.
 */
#include "widgets/findbar.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QStyle>
#include <QToolButton>

namespace {
// The field, then the counts, from the bar's left edge.
constexpr int kLeftMargin = 20;
// countLeft adds these to kLeftMargin, so changing one moves where callers think the counts begin.
constexpr int kFieldWidth = 240;
constexpr int kCountSpacing = 12;
} // namespace

FindBar::FindBar(QWidget* parent)
    : QWidget(parent), m_field(new QLineEdit(this)), m_count(new QLabel(this)),
      m_close(new QToolButton(this)) {
    setObjectName(QStringLiteral("FindBar"));
    m_field->setObjectName(QStringLiteral("FindField"));
    m_field->setPlaceholderText(tr("Find"));
    m_field->setClearButtonEnabled(true);
    m_field->setFixedWidth(kFieldWidth);
    // The bar filters the field's own keys so that Escape can end the find.
    m_field->installEventFilter(this);
    m_field->setAccessibleName(tr("Find"));
    m_field->setAccessibleDescription(tr("Shows only the rows that hold this text"));
    m_count->setObjectName(QStringLiteral("FindCount"));
    m_close->setObjectName(QStringLiteral("FindClose"));
    m_close->setIcon(style()->standardIcon(QStyle::SP_TitleBarCloseButton));
    m_close->setToolTip(tr("End the find and show every row"));
    m_close->setAutoRaise(true);
    m_close->setAccessibleName(tr("End the find"));
    m_close->setAccessibleDescription(tr("Shows every row again"));
    // A click on it leaves the keyboard focus where it was.
    m_close->setFocusPolicy(Qt::NoFocus);

    auto* layout = new QHBoxLayout(this);
    // The left margin is kLeftMargin, which countLeft relies on; the other three are plain
    // padding.
    layout->setContentsMargins(kLeftMargin, 4, 16, 4);
    layout->addWidget(m_field);
    layout->addSpacing(kCountSpacing);
    layout->addWidget(m_count);
    // The stretch pushes the close button to the bar's right edge.
    layout->addStretch(1);
    layout->addWidget(m_close);

    connect(m_field, &QLineEdit::textChanged, this, &FindBar::textChanged);
    connect(m_close, &QToolButton::clicked, this, &FindBar::closeRequested);
}

void FindBar::setCounts(qsizetype shown, qsizetype total, qsizetype kept) {
    // The default locale groups the digits, e.g. 12345 shows as "12,345" in an English locale.
    const QLocale locale;
    QString text = tr("%1 of %2 rows").arg(locale.toString(shown), locale.toString(total));
    // The new-rows part shows only while some are kept; zero leaves plain "N of M rows".
    if (kept > 0)
        text += tr(", %1 new").arg(locale.toString(kept));
    m_count->setText(text);
}

void FindBar::setLoading(int percent) {
    m_count->setText(loadingText(percent));
}

QString FindBar::loadingText(int percent) {
    return tr("Loading\u2026 %1%").arg(percent);
}

int FindBar::countLeft() {
    // 20 + 240 + 12 = 272 pixels.
    return kLeftMargin + kFieldWidth + kCountSpacing;
}

bool FindBar::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_field && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        emit closeRequested();
        // Returning true consumes the key, so the field never sees it.
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
