#pragma once

#include <QObject>
#include <QString>

// Ends the process as soon as the top-level widget with the given object name is on screen
// (exposed and painted). The start-up programs measure the time to the first shown window, so
// the process ends there, without the teardown that would otherwise be counted.
class ExposeWatcher : public QObject {
    Q_OBJECT
public:
    explicit ExposeWatcher(QString windowName, QObject* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QString m_windowName;
    bool m_seen = false;
};
