#include "platform/httpsocket.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace {
int g_transferTimeout = 30000;

int httpStatus(QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}
} // namespace

HttpSocket::HttpSocket(QObject* parent)
    : QObject(parent), m_manager(new QNetworkAccessManager(this)) {}

HttpSocket::~HttpSocket() {
    Close();
}

void HttpSocket::setTransferTimeout(int milliseconds) {
    g_transferTimeout = milliseconds;
}

int HttpSocket::transferTimeout() {
    return g_transferTimeout;
}

void HttpSocket::Get(const QUrl& url) {
    Close();
    m_url = url;
    m_body.clear();
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() ||
        (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        // Reported from the event loop like every other outcome, never from inside Get.
        QMetaObject::invokeMethod(
            this, [this] { emit Error(QNetworkReply::ProtocolUnknownError); },
            Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setTransferTimeout(g_transferTimeout);
    // Each redirect is looked at (redirected): only one to the same host is followed.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    // A cached or stored copy would hide a newly published version.
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                         QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &HttpSocket::readAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &HttpSocket::finished);
    connect(m_reply, &QNetworkReply::redirected, this, &HttpSocket::redirected);
}

void HttpSocket::Close() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
}

void HttpSocket::readAvailable() {
    if (!m_reply)
        return;
    m_body += m_reply->read(kMaximumBody + 1 - m_body.size());
    if (m_body.size() > kMaximumBody)
        fail(httpStatus(m_reply));
}

void HttpSocket::redirected(const QUrl& target) {
    if (!m_reply)
        return;
    const QString scheme = target.scheme().toLower();
    if (target.host().compare(m_url.host(), Qt::CaseInsensitive) == 0 &&
        (scheme == QLatin1String("http") || scheme == QLatin1String("https"))) {
        m_body.clear();
        emit m_reply->redirectAllowed();
        return;
    }
    // A redirect to another host is not followed: the answer is the redirect's own status.
    fail(httpStatus(m_reply));
}

void HttpSocket::finished() {
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    m_reply = nullptr;
    reply->deleteLater();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (reply->isOpen())
        m_body += reply->read(kMaximumBody + 1 - m_body.size());
    if (m_body.size() > kMaximumBody) {
        emit Error(status.toInt());
        return;
    }
    // An answer with an HTTP error status is still an answer (the page decides what it means);
    // without a complete answer, the network error is what there is to report.
    if (!status.isValid() || (status.toInt() < 400 && reply->error() != QNetworkReply::NoError)) {
        // Only the transfer time-out cancels a request that is still ours (Close lets go of it
        // first): say so with the time-out's own code.
        const QNetworkReply::NetworkError error = reply->error();
        emit Error(error == QNetworkReply::OperationCanceledError ? QNetworkReply::TimeoutError
                                                                  : error);
        return;
    }
    const QString content =
        m_body.isValidUtf8() ? QString::fromUtf8(m_body) : QString::fromLatin1(m_body);
    emit PageReceived(reply->url(), status.toInt(), reply->rawHeaderPairs(), content);
}

void HttpSocket::fail(int code) {
    Close();
    emit Error(code);
}
