// For the start-up benchmark's child processes: reports, on stdout, the
// nanoseconds from the moment the parent spawned this process (the parent
// passes its CLOCK_MONOTONIC reading in QUENVIREL_SPAWN_NS) to the first
// frame of a top-level window that has been painted and flushed, then ends
// the process at once.
#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace benchchild {

inline long long monotonicNs()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return (long long)t.tv_sec * 1000000000LL + t.tv_nsec;
}

class FirstFrameReporter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            seen_ = true;
            // The frame is flushed when the paint pass that this event belongs
            // to ends; a zero timer runs right after it.
            QTimer::singleShot(0, [] {
                const long long now = monotonicNs();
                const char* spawned = std::getenv("QUENVIREL_SPAWN_NS");
                std::printf("%lld\n", spawned ? now - std::atoll(spawned) : -1LL);
                std::fflush(stdout);
                std::_Exit(0);
            });
        }
        return false;
    }

private:
    bool seen_ = false;
};

inline void installFirstFrameReporter()
{
    QCoreApplication::instance()->installEventFilter(new FirstFrameReporter(QCoreApplication::instance()));
}

}  // namespace benchchild
