#pragma once
// One running copy of a program per folder.
//
// The copy that starts first takes a lock on the folder itself: flock() on
// the directory, so no file is added to the folder, a read-only folder works,
// and the kernel lets go of the lock when the process ends, however it ends
// (a killed copy leaves nothing that blocks the next start). It then listens
// on a local socket named after the folder's canonical path, in the user's
// runtime folder. A later copy finds the lock taken and asks, over that
// socket, the running one to come forward.
#include <QString>

#include <functional>
#include <memory>

class QLocalServer;

namespace platform {

class SingleInstance {
public:
    // `program`: the program's own name for its socket (ASCII letters, digits
    // and '-'); `folder`: the folder one copy may hold.
    SingleInstance(const QString& program, const QString& folder);
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    enum class Claim {
        held,              // this object holds the folder until it goes
        held_elsewhere,    // another open holder (another process) has it
        unavailable,       // the folder cannot be locked (missing, or a file system without locks)
    };
    Claim claim();
    bool held() const { return fd_ >= 0; }

    // While held: every request of a later copy runs `come_forward` and is
    // answered. False when the socket cannot be set up (the folder stays held).
    bool listen(std::function<void()> come_forward);

    // Asks the holder of the folder to come forward. True when it answered
    // within `timeout_ms` (a holder that has not begun to listen yet is
    // tried again until then).
    bool ask_holder_to_come_forward(int timeout_ms) const;

    // Where the socket lies, for the program's own use: it names the folder.
    QString socket_path() const { return socket_path_; }

private:
    QString folder_;
    QString socket_path_;
    int fd_ = -1;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> come_forward_;
};

} // namespace platform
