#include "platform/single_instance/single_instance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <algorithm>

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {
namespace {

const QByteArray request = QByteArrayLiteral("come-forward\n");
const QByteArray answer = QByteArrayLiteral("ok\n");

// The user's runtime folder (private to the user), or else the temporary folder.
QString runtime_folder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty()) {
        const QFileInfo info(runtime);
        if (info.isAbsolute() && info.isDir() && info.isWritable())
            return runtime;
    }
    return QDir::tempPath();
}

QString canonical(const QString& folder)
{
    const QFileInfo info(folder);
    const QString path = info.canonicalFilePath();
    return path.isEmpty() ? info.absoluteFilePath() : path;
}

} // namespace

SingleInstance::SingleInstance(const QString& program, const QString& folder) : folder_(canonical(folder))
{
    const QByteArray hash = QCryptographicHash::hash(folder_.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    socket_path_ = runtime_folder() + QLatin1Char('/') + program + QLatin1Char('-') + QString::fromLatin1(hash);
}

SingleInstance::~SingleInstance()
{
    if (server_)
        server_->close();   // removes the socket file
    if (fd_ >= 0)
        ::close(fd_);       // and with the last descriptor, the lock
}

SingleInstance::Claim SingleInstance::claim()
{
    if (fd_ >= 0)
        return Claim::held;
    // Close-on-exec: a program started from this one (a browser for the
    // help page) must not keep the folder held after this one has ended.
    const int fd = ::open(QFile::encodeName(folder_).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return Claim::unavailable;
    int result;
    do {
        result = ::flock(fd, LOCK_EX | LOCK_NB);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        const bool elsewhere = errno == EWOULDBLOCK;
        ::close(fd);
        return elsewhere ? Claim::held_elsewhere : Claim::unavailable;
    }
    fd_ = fd;
    return Claim::held;
}

bool SingleInstance::listen(std::function<void()> come_forward)
{
    if (fd_ < 0)
        return false;
    come_forward_ = std::move(come_forward);
    if (server_)
        return true;
    auto server = std::make_unique<QLocalServer>();
    server->setSocketOptions(QLocalServer::UserAccessOption);
    // Holding the folder, this process is its only copy: a socket file found
    // there was left by a copy that was killed.
    QLocalServer::removeServer(socket_path_);
    if (!server->listen(socket_path_))
        return false;
    QLocalServer* raw = server.get();
    QObject::connect(raw, &QLocalServer::newConnection, raw, [this, raw] {
        while (QLocalSocket* socket = raw->nextPendingConnection()) {
            QObject::connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            auto read = [this, socket] {
                if (!socket->canReadLine())
                    return;
                const QByteArray line = socket->readLine(request.size() + 1);
                if (line == request && come_forward_)
                    come_forward_();
                socket->write(answer);
                socket->flush();
                socket->disconnectFromServer();
            };
            QObject::connect(socket, &QLocalSocket::readyRead, socket, read);
            read();
        }
    });
    server_ = std::move(server);
    return true;
}

bool SingleInstance::ask_holder_to_come_forward(int timeout_ms) const
{
    const QDeadlineTimer deadline(timeout_ms);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(socket_path_);
        if (socket.waitForConnected(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            break;
        if (deadline.hasExpired())
            return false;
        // Not listening yet (the holder has only just started), or no one there.
        QThread::msleep(50);
        if (deadline.hasExpired())
            return false;
    }
    socket.write(request);
    if (!socket.waitForBytesWritten(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
        return false;
    while (!socket.canReadLine()) {
        if (deadline.hasExpired() || !socket.waitForReadyRead(static_cast<int>(std::max<qint64>(1, deadline.remainingTime()))))
            return false;
    }
    return socket.readLine() == answer;
}

} // namespace platform
