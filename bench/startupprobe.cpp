// Start-up probe: shows the calculator's window, or with --empty a bare window of the same
// size, prints what it cost up to its first completely painted frame, and ends right there.
// With --text the bare window draws one line of the window's captions in the window's font:
// what the toolkit's text machinery costs by itself.
#include "app/mainform.h"
#include "app/version.h"
#include "panels/fonts.h"

#include <QApplication>
#include <QPaintEvent>
#include <QPainter>
#include <QTimer>

#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {

// Long enough for a run under callgrind on a busy machine.
constexpr int kGiveUpMilliseconds = 120000;

double realtimeMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

double milliseconds(const timeval& time)
{
    return double(time.tv_sec) * 1e3 + double(time.tv_usec) / 1e3;
}

// Wall time counts from the launch when the caller gives it (BENCH_LAUNCH_US, the realtime
// clock in microseconds just before it started us), else from the start of main.
double g_start = 0;

// Nothing after the first frame is measured: no event loop, no teardown.
[[noreturn]] void reportAndExit()
{
    // On X11, a round trip: the server has the frame.
    QGuiApplication::sync();
    const double wall = realtimeMicroseconds() - g_start;
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("wall_ms=%.3f cpu_ms=%.3f maxrss_kb=%ld\n", wall / 1e3,
                milliseconds(usage.ru_utime) + milliseconds(usage.ru_stime), usage.ru_maxrss);
    std::fflush(stdout);
    _exit(0);
}

// Waits for the window's first paint that covers all of it. The children are painted and the
// whole frame is handed to the platform within the same update, before a queued call runs.
class FirstFrame : public QObject {
public:
    explicit FirstFrame(QWidget* window)
        : m_window(window)
    {
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint &&
            static_cast<QPaintEvent*>(event)->rect().contains(m_window->rect())) {
            m_window->removeEventFilter(this);
            QTimer::singleShot(0, reportAndExit);
        }
        return false;
    }

private:
    QWidget* m_window;
};

// Where each phase of the start begins, for callgrind to split the count at (--dump-before):
// set-up of the application and its style, construction of the window, showing it (polish and
// first layout), and the event loop up to the first frame. They only note the phase; out of
// line, with bodies of their own, each stays a call of its own.
volatile int g_phase = 0;
[[gnu::noinline]] void beginConstruction()
{
    g_phase = 1;
}
[[gnu::noinline]] void beginShow()
{
    g_phase = 2;
}
[[gnu::noinline]] void beginEventLoop()
{
    g_phase = 3;
}

// The bare window with one line of text.
class TextWindow : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.setFont(panels::windowFont());
        painter.drawText(QPointF(8, 20), app::windowCaptions().join(u' '));
    }
};

} // namespace

int main(int argc, char* argv[])
{
    const char* launch = std::getenv("BENCH_LAUNCH_US");
    g_start = launch ? std::strtod(launch, nullptr) : realtimeMicroseconds();
    const char* kind = argc > 1 ? argv[1] : "";

    QApplication application(argc, argv);
    // As the program itself starts.
    QGuiApplication::setDesktopFileName(QLatin1String(app::kAppId));
    beginConstruction();
    std::unique_ptr<QWidget> window;
    if (std::strcmp(kind, "--empty") == 0) {
        window = std::make_unique<QWidget>();
        window->resize(app::clientSize());
    } else if (std::strcmp(kind, "--text") == 0) {
        window = std::make_unique<TextWindow>();
        window->resize(app::clientSize());
    } else {
        window = std::make_unique<app::MainForm>();
    }
    FirstFrame firstFrame(window.get());
    beginShow();
    window->show();
    QTimer::singleShot(kGiveUpMilliseconds, [] {
        std::fputs("startupprobe: no frame was painted\n", stderr);
        _exit(1);
    });
    beginEventLoop();
    return application.exec();
}
