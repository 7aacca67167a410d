#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The update window's HTTP client: one asynchronous GET at a time over Qt's network access.
// The answer arrives as PageReceived (any HTTP response, whatever its status) or as Error (no
// usable answer: the connection failed, timed out, broke off, or the answer was too large).
// After Close nothing of the request is reported any more.
class HttpSocket : public QObject {
    Q_OBJECT
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    explicit HttpSocket(QObject* parent = nullptr);
    ~HttpSocket() override;

    // Starts a GET of `url` (http or https only); ends any request still running.
    void Get(const QUrl& url);
    // Ends the request in flight, if any, without reporting anything about it.
    void Close();

    // A request with no progress for this long ends with an error. For tests, which cannot wait
    // the half-minute a user is given.
    static void setTransferTimeout(int milliseconds);
    static int transferTimeout();

    // The most of an answer that is read; anything larger is not an update document.
    static constexpr qint64 kMaximumBody = 256 * 1024;

signals:
    // The body is decoded as UTF-8, or byte for byte as Latin-1 when it is not valid UTF-8.
    void PageReceived(const QUrl& url, int httpStatus, const HttpSocket::Headers& headers,
                      const QString& content);
    // `code` is Qt's network error number, or the HTTP status of an answer that was too large.
    void Error(int code);

private:
    void readAvailable();
    void finished();
    void redirected(const QUrl& target);
    void fail(int code);

    QNetworkAccessManager* m_manager;
    QPointer<QNetworkReply> m_reply;
    QUrl m_url;
    QByteArray m_body;
};
