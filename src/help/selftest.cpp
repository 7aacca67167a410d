/*
 * Builds the fixed-size Self Test window: two bold labels and a bold default button laid out at
 * fixed places. Open fills Label2 with the build's long version. The button, or Return or Enter
 * anywhere in the window, opens the update window and then closes this one. showWindow gets the
 * one window from Windows and brings it to the front.
 */
#include "help/selftest.h"

#include "appversion.h"
#include "update/updatewindow.h"
#include "widgets/readablecolour.h"
#include "widgets/wholetexttip.h"
#include "windows/windows.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace {
// Passed as each of the three sizes PlacedWindow takes, so this window has one size.
constexpr QSize kSize(212, 102);

QLabel* boldLabel(const QString& text, Qt::Alignment alignment) {
    auto* label = new QLabel(text);
    // The version comes from the build: shown as it is, never read as markup.
    label->setTextFormat(Qt::PlainText);
    // Vertical centring keeps the text in the middle of its 20-point-high box.
    label->setAlignment(alignment | Qt::AlignVCenter);
    QFont font = label->font();
    font.setBold(true);
    label->setFont(font);
    // Black as designed, where it reads on the desktop's window colour.
    ReadableColour::keep(label, Qt::black);
    return label;
}
} // namespace

selfTest::selfTest() : PlacedWindow(kSize, kSize, kSize, true) {
    setObjectName(QStringLiteral("selfTest"));
    setWindowTitle(tr("Self Test"));

    using A = Anchor;
    Label1 = addControl(boldLabel(tr("Version:"), Qt::AlignLeft), "Label1", {43, 20, 61, 20},
                        A::TopLeft);
    // This text is replaced with the build's version by Label2_Open when Open runs.
    Label2 = addControl(boldLabel(QStringLiteral("1.0.0 Intel"), Qt::AlignRight), "Label2",
                        {100, 20, 71, 20}, A::TopLeft);
    PushButton1 = addControl(new QPushButton(tr("Check for Updates")), "PushButton1",
                             {28, 61, 157, 21}, A::TopLeft);
    QFont font = PushButton1->font();
    font.setBold(true);
    PushButton1->setFont(font);
    PushButton1->setDefault(true);
    WholeTextTip::install(PushButton1);
    PushButton1->setAccessibleDescription(
        tr("Asks the maker's web site whether a newer version is out"));

    connect(PushButton1, &QPushButton::clicked, this, &selfTest::PushButton1_Action);
}

void selfTest::Open() {
    Label2_Open();
}

void selfTest::Label2_Open() {
    Label2->setText(QString::fromUtf8(AppVersion::LongVersion));
}

void selfTest::PushButton1_Action() {
    // The update window: made when there is none (which starts the check), then brought to the
    // front.
    ::updateWindow* update = Windows::updateWindow();
    update->show();
    update->raise();
    update->activateWindow();
    // The update window is shown before this one closes.
    close();
}

void selfTest::showWindow() {
    ::selfTest* window = Windows::selfTest();
    window->show();
    window->raise();
    window->activateWindow();
}

void selfTest::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // click() emits clicked, so the key takes the same path as a mouse press.
        PushButton1->click();
        return;
    }
    PlacedWindow::keyPressEvent(event);
}

void selfTest::closeEvent(QCloseEvent* event) {
    acceptClose(event);
}
