#pragma once

#include <QImage>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

struct pw_context;
struct pw_core;
struct pw_stream;
struct pw_thread_loop;

// Records a compositor's screen cast: a PipeWire stream of the monitor, read
// on PipeWire's own thread. The compositor sends a frame only when the screen
// changes, so the recording is the list of changes. Each frame is kept small
// (an eighth of the width and height) with its arrival time; the latest one is
// also kept at full size for a closer look.
class ScreenRecorder {
public:
    using Clock = std::chrono::steady_clock;

    struct Frame {
        Clock::time_point time;
        QImage image; // scaled to an eighth of the width and height
    };

    ScreenRecorder() = default;
    ~ScreenRecorder() { stop(); }
    ScreenRecorder(const ScreenRecorder&) = delete;
    ScreenRecorder& operator=(const ScreenRecorder&) = delete;

    // Connects to PipeWire (through XDG_RUNTIME_DIR) and to the node; empty
    // when the stream runs, else what went wrong.
    std::string start(uint32_t node);
    void stop();

    // The frames since start() (or the last clear()), oldest first.
    std::vector<Frame> frames() const;
    void clear();
    size_t frameCount() const;
    // The latest frame at full size; a null image before the first.
    QImage latestFrame() const;
    // Waits until a frame newer than `after` arrives; whether one did.
    bool waitForFrameAfter(Clock::time_point after, double seconds) const;

    static constexpr int kScale = 8;
    // A full-size picture reduced as the recorded frames are.
    static QImage reduced(const QImage& full);

private:
    static void onParamChanged(void* data, uint32_t id, const struct spa_pod* param);
    static void onProcess(void* data);
    void takeFrame();

    pw_thread_loop* m_loop = nullptr;
    pw_context* m_context = nullptr;
    pw_core* m_core = nullptr;
    pw_stream* m_stream = nullptr;
    struct Listener;
    Listener* m_listener = nullptr;

    // The negotiated format: a QImage format, or Invalid before negotiation.
    QImage::Format m_format = QImage::Format_Invalid;
    int m_width = 0;
    int m_height = 0;

    mutable std::mutex m_mutex;
    std::vector<Frame> m_frames;
    QImage m_latest;
    Clock::time_point m_latestTime{};
};
