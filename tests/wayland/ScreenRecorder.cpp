/*
 * Receives a PipeWire video stream and stores each usable picture twice: reduced in a growing
 * list, and at full size as the latest one. start() sets up the loop thread, connection and
 * stream; negotiation then goes on in that thread, where onParamChanged() fixes the format and
 * takeFrame() collects the buffers. The format and size are touched only by those callbacks and
 * need no lock, while m_mutex guards the pictures, which other threads read. A successful start()
 * therefore does not mean that a frame has arrived; waitForFrameAfter() tells that.
 */
#include "wayland/ScreenRecorder.h"

#include <pipewire/pipewire.h>
#include <spa/param/video/format-utils.h>
#include <spa/param/video/type-info.h>

#include <thread>

namespace {

QImage::Format qtFormatOf(uint32_t videoFormat) {
    // In memory order; on a little-endian machine BGRx is Qt's 0xffRRGGBB.
    switch (videoFormat) {
    case SPA_VIDEO_FORMAT_BGRx:
        return QImage::Format_RGB32;
    case SPA_VIDEO_FORMAT_BGRA:
        return QImage::Format_ARGB32;
    case SPA_VIDEO_FORMAT_RGBx:
        return QImage::Format_RGBX8888;
    case SPA_VIDEO_FORMAT_RGBA:
        return QImage::Format_RGBA8888;
    // An Invalid format makes takeFrame() store nothing, though it still returns the buffers.
    default:
        return QImage::Format_Invalid;
    }
}

} // namespace

// PipeWire keeps pointers to both members, so this must outlive the stream; stop() deletes it
// last.
struct ScreenRecorder::Listener {
    spa_hook hook{};
    pw_stream_events events{};
};

std::string ScreenRecorder::start(uint32_t node) {
    pw_init(nullptr, nullptr);
    m_loop = pw_thread_loop_new("screen-recorder", nullptr);
    if (!m_loop)
        return "no PipeWire thread loop";
    m_context = pw_context_new(pw_thread_loop_get_loop(m_loop), nullptr, 0);
    if (!m_context)
        return "no PipeWire context";
    if (pw_thread_loop_start(m_loop) != 0)
        return "the PipeWire thread did not start";

    // The loop thread is already running, so its objects may be touched from here only under this
    // lock. Each way out has to release it, or stop() would wait forever for the thread to end.
    pw_thread_loop_lock(m_loop);
    m_core = pw_context_connect(m_context, nullptr, 0);
    if (!m_core) {
        pw_thread_loop_unlock(m_loop);
        return "no connection to PipeWire";
    }
    m_stream = pw_stream_new(m_core, "ostrel-test-screen-recorder",
                             pw_properties_new(PW_KEY_MEDIA_TYPE, "Video", PW_KEY_MEDIA_CATEGORY, "Capture",
                                               PW_KEY_MEDIA_ROLE, "Screen", nullptr));
    m_listener = new Listener;
    m_listener->events.version = PW_VERSION_STREAM_EVENTS;
    m_listener->events.param_changed = &ScreenRecorder::onParamChanged;
    m_listener->events.process = &ScreenRecorder::onProcess;
    pw_stream_add_listener(m_stream, &m_listener->hook, &m_listener->events, this);

    uint8_t buffer[1024];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    spa_rectangle defaultSize{1280, 800};
    spa_rectangle minimumSize{1, 1};
    spa_rectangle maximumSize{8192, 8192};
    // A rate of 0/1 means a variable frame rate, which suits a source that sends pictures only on
    // change.
    spa_fraction defaultRate{0, 1};
    spa_fraction minimumRate{0, 1};
    spa_fraction maximumRate{1000, 1};
    const spa_pod* params[1];
    // The first entry of an enum choice is its default, so BGRx appears twice: the 5 values are
    // one default and four alternatives, the same four that qtFormatOf() knows.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_Format, SPA_PARAM_EnumFormat, SPA_FORMAT_mediaType,
        SPA_POD_Id(SPA_MEDIA_TYPE_video), SPA_FORMAT_mediaSubtype, SPA_POD_Id(SPA_MEDIA_SUBTYPE_raw),
        SPA_FORMAT_VIDEO_format,
        SPA_POD_CHOICE_ENUM_Id(5, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRx, SPA_VIDEO_FORMAT_BGRA,
                               SPA_VIDEO_FORMAT_RGBx, SPA_VIDEO_FORMAT_RGBA),
        SPA_FORMAT_VIDEO_size, SPA_POD_CHOICE_RANGE_Rectangle(&defaultSize, &minimumSize, &maximumSize),
        SPA_FORMAT_VIDEO_framerate, SPA_POD_CHOICE_RANGE_Fraction(&defaultRate, &minimumRate, &maximumRate)));
    // MAP_BUFFERS gives takeFrame() a readable pointer in plane.data. Without the RT_PROCESS flag,
    // onProcess() runs on the loop thread and not on the realtime one, so it may lock and
    // allocate.
    const int connected = pw_stream_connect(
        m_stream, PW_DIRECTION_INPUT, node,
        static_cast<pw_stream_flags>(PW_STREAM_FLAG_AUTOCONNECT | PW_STREAM_FLAG_MAP_BUFFERS), params, 1);
    pw_thread_loop_unlock(m_loop);
    if (connected != 0)
        return "the stream did not connect to node " + std::to_string(node);
    return {};
}

// The thread ends first, so no callback can run during the teardown and no lock is needed. Then
// each object goes before the one it was made from. The null checks allow for a start() that
// returned early and for a second call; recorded frames stay readable.
void ScreenRecorder::stop() {
    if (m_loop)
        pw_thread_loop_stop(m_loop);
    if (m_stream) {
        pw_stream_destroy(m_stream);
        m_stream = nullptr;
    }
    if (m_core) {
        pw_core_disconnect(m_core);
        m_core = nullptr;
    }
    if (m_context) {
        pw_context_destroy(m_context);
        m_context = nullptr;
    }
    if (m_loop) {
        pw_thread_loop_destroy(m_loop);
        m_loop = nullptr;
    }
    delete m_listener;
    m_listener = nullptr;
}

void ScreenRecorder::onParamChanged(void* data, uint32_t id, const spa_pod* param) {
    auto* self = static_cast<ScreenRecorder*>(data);
    // A null param means the format was cleared; the last known format then stays in place.
    if (!param || id != SPA_PARAM_Format)
        return;
    uint32_t mediaType = 0;
    uint32_t mediaSubtype = 0;
    if (spa_format_parse(param, &mediaType, &mediaSubtype) < 0 || mediaType != SPA_MEDIA_TYPE_video ||
        mediaSubtype != SPA_MEDIA_SUBTYPE_raw)
        return;
    spa_video_info_raw info{};
    if (spa_format_video_raw_parse(param, &info) < 0)
        return;
    self->m_format = qtFormatOf(info.format);
    self->m_width = int(info.size.width);
    self->m_height = int(info.size.height);

    // Buffers in plain memory, which is all a compositor without a GPU offers.
    uint8_t buffer[256];
    spa_pod_builder builder = SPA_POD_BUILDER_INIT(buffer, sizeof buffer);
    const spa_pod* params[1];
    // Each data type is one bit of the mask, so only MemFd and MemPtr are accepted and DMA-BUF is
    // left out.
    params[0] = static_cast<const spa_pod*>(spa_pod_builder_add_object(
        &builder, SPA_TYPE_OBJECT_ParamBuffers, SPA_PARAM_Buffers, SPA_PARAM_BUFFERS_dataType,
        SPA_POD_CHOICE_FLAGS_Int((1 << SPA_DATA_MemFd) | (1 << SPA_DATA_MemPtr))));
    pw_stream_update_params(self->m_stream, params, 1);
}

void ScreenRecorder::onProcess(void* data) {
    static_cast<ScreenRecorder*>(data)->takeFrame();
}

void ScreenRecorder::takeFrame() {
    pw_buffer* latest = nullptr;
    // Only the newest buffer matters; older ones go straight back.
    while (pw_buffer* next = pw_stream_dequeue_buffer(m_stream)) {
        if (latest)
            pw_stream_queue_buffer(m_stream, latest);
        latest = next;
    }
    if (!latest)
        return;
    const spa_buffer* buffer = latest->buffer;
    const spa_data& plane = buffer->datas[0];
    // Taken before the copying and scaling, so the time is that of arrival.
    const Clock::time_point now = Clock::now();
    // An empty chunk carries no picture; it is skipped, but its buffer still goes back below.
    if (m_format != QImage::Format_Invalid && plane.data && plane.chunk && plane.chunk->size > 0 &&
        m_width > 0 && m_height > 0) {
        const auto* pixels = static_cast<const uchar*>(plane.data) + plane.chunk->offset;
        // Without a stated stride the rows are taken as tightly packed; the four formats use 4
        // bytes a pixel, so 1280 pixels make 5120 bytes.
        const int stride = plane.chunk->stride > 0 ? plane.chunk->stride : m_width * 4;
        // Copied out first: the buffer goes back to the compositor below.
        const QImage full =
            QImage(pixels, m_width, m_height, stride, m_format).copy().convertToFormat(QImage::Format_RGB32);
        // Integer division: 1280 × 800 becomes 160 × 100.
        QImage small =
            full.scaled(m_width / kScale, m_height / kScale, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        // Locked only after the slow scaling, so readers wait just for the storing.
        std::lock_guard lock(m_mutex);
        m_frames.push_back({now, std::move(small)});
        m_latest = full;
        m_latestTime = now;
    }
    pw_stream_queue_buffer(m_stream, latest);
}

QImage ScreenRecorder::reduced(const QImage& full) {
    return full.scaled(full.width() / kScale, full.height() / kScale, Qt::IgnoreAspectRatio,
                       Qt::SmoothTransformation);
}

std::vector<ScreenRecorder::Frame> ScreenRecorder::frames() const {
    std::lock_guard lock(m_mutex);
    // The copy shares its pixels with the stored images, so it costs little even for a long
    // recording.
    return m_frames;
}

void ScreenRecorder::clear() {
    std::lock_guard lock(m_mutex);
    // m_latest and its time stay, so latestFrame() and waitForFrameAfter() are unaffected.
    m_frames.clear();
}

size_t ScreenRecorder::frameCount() const {
    std::lock_guard lock(m_mutex);
    return m_frames.size();
}

QImage ScreenRecorder::latestFrame() const {
    std::lock_guard lock(m_mutex);
    return m_latest;
}

bool ScreenRecorder::waitForFrameAfter(Clock::time_point after, double seconds) const {
    const auto deadline =
        Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < deadline) {
        {
            // The lock is released before the sleep, or takeFrame() could hardly get in to store
            // the awaited frame.
            std::lock_guard lock(m_mutex);
            if (!m_latest.isNull() && m_latestTime > after)
                return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}
