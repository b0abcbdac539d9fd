#pragma once
// A watch on a named pipe (FIFO) that a test puts where the program must never
// read. While the watch lives, it lets go of anyone who opens the pipe for
// reading (by opening it for writing and closing it again, which ends the
// reader's wait) and notes that it happened. So a fault shows as a failed
// expectation instead of a test that hangs for good.
#include <QByteArray>
#include <QFile>
#include <QString>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <thread>
#include <unistd.h>

namespace test_support {

class PipeWatch {
public:
    explicit PipeWatch(const QString& pipe) : path_(QFile::encodeName(pipe))
    {
        thread_ = std::thread([this] {
            while (!stop_) {
                // Succeeds only while someone holds the pipe open for reading.
                const int fd = ::open(path_.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }
    ~PipeWatch()
    {
        stop_ = true;
        thread_.join();
    }
    PipeWatch(const PipeWatch&) = delete;
    PipeWatch& operator=(const PipeWatch&) = delete;

    std::atomic<bool> opened{false};

private:
    QByteArray path_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

} // namespace test_support
