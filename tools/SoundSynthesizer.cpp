#include "SoundSynthesizer.h"

#include <QJsonArray>
#include <algorithm>
#include <cmath>

namespace {

double toDb(double level) {
    return level > 0 ? 20.0 * std::log10(level) : -200.0;
}

} // namespace

double SoundSynthesizer::peakDb(const std::vector<double>& samples) {
    double peak = 0;
    for (double s : samples)
        peak = std::max(peak, std::abs(s));
    return toDb(peak);
}

double SoundSynthesizer::loudestWindowDb(const std::vector<double>& samples, int sampleRate, double seconds) {
    const size_t window = std::max<size_t>(1, size_t(seconds * sampleRate));
    if (samples.size() <= window) {
        double sum = 0;
        for (double s : samples)
            sum += s * s;
        return toDb(std::sqrt(sum / double(window)));
    }
    double sum = 0;
    for (size_t i = 0; i < window; ++i)
        sum += samples[i] * samples[i];
    double best = sum;
    for (size_t i = window; i < samples.size(); ++i) {
        sum += samples[i] * samples[i] - samples[i - window] * samples[i - window];
        best = std::max(best, sum);
    }
    return toDb(std::sqrt(std::max(0.0, best) / double(window)));
}

void SoundSynthesizer::addNote(std::vector<double>& out, const QJsonObject& note) const {
    const double start = note.value("start").toDouble();
    const double length = note.value("length").toDouble(1.0);
    const double frequency = note.value("freq").toDouble(440);
    const double glideTo = note.value("glideTo").toDouble(frequency);
    const double amplitude = note.value("amp").toDouble(1.0);
    const double attack = std::max(0.002, note.value("attack").toDouble(0.01));
    const double release = std::max(0.005, note.value("release").toDouble(0.05));
    const double decay = note.value("decay").toDouble(3.0);
    const double partialDecay = note.value("partialDecay").toDouble(0.6);
    const double tremoloRate = note.value("tremoloRate").toDouble(0);
    const double tremoloDepth = note.value("tremoloDepth").toDouble(0);
    struct Partial {
        double ratio, level;
    };
    std::vector<Partial> partials;
    for (const QJsonValue& p : note.value("partials").toArray()) {
        const QJsonArray pair = p.toArray();
        partials.push_back({pair[0].toDouble(), pair[1].toDouble()});
    }
    if (partials.empty())
        partials.push_back({1.0, 1.0});

    const size_t first = size_t(start * m_sampleRate);
    const size_t count = size_t(length * m_sampleRate);
    if (out.size() < first + count)
        out.resize(first + count, 0.0);
    std::vector<double> phase(partials.size(), 0.0);
    for (size_t i = 0; i < count; ++i) {
        const double t = double(i) / m_sampleRate;
        // Exponential glide from the start pitch to glideTo over the note.
        const double f = frequency * std::pow(glideTo / frequency, std::min(1.0, t / length));
        // Raised-cosine attack and release: no step at either end.
        double envelope = t < attack ? 0.5 - 0.5 * std::cos(M_PI * t / attack) : 1.0;
        const double untilEnd = length - t;
        if (untilEnd < release)
            envelope *= 0.5 - 0.5 * std::cos(M_PI * std::max(0.0, untilEnd) / release);
        if (tremoloRate > 0)
            envelope *= 1.0 - tremoloDepth * (0.5 - 0.5 * std::cos(2 * M_PI * tremoloRate * t));
        double value = 0;
        for (size_t k = 0; k < partials.size(); ++k) {
            phase[k] += 2 * M_PI * f * partials[k].ratio / m_sampleRate;
            // Higher partials fade sooner, as in a struck bell or string.
            const double partialEnvelope =
                std::exp(-decay * t * (1.0 + partialDecay * (partials[k].ratio - 1.0)));
            value += partials[k].level * partialEnvelope * std::sin(phase[k]);
        }
        out[first + i] += amplitude * envelope * value;
    }
}

std::vector<double> SoundSynthesizer::render(const QJsonObject& sound, double loudness, double peak) const {
    std::vector<double> out;
    for (const QJsonValue& note : sound.value("notes").toArray())
        addNote(out, note.toObject());
    const double duration = sound.value("duration").toDouble(0);
    if (duration > 0)
        out.resize(size_t(duration * m_sampleRate), 0.0);

    const QJsonObject echo = sound.value("echo").toObject();
    if (!echo.isEmpty()) {
        const size_t delay = size_t(echo.value("delay").toDouble(0.2) * m_sampleRate);
        const double feedback = echo.value("feedback").toDouble(0.3);
        for (size_t i = delay; i < out.size(); ++i)
            out[i] += feedback * out[i - delay];
    }

    // A short fade at the very end keeps a cut-off tail from clicking.
    const size_t fade = std::min(out.size(), size_t(sound.value("endFade").toDouble(0.03) * m_sampleRate));
    for (size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= 0.5 - 0.5 * std::cos(M_PI * double(i) / double(fade));
    if (!out.empty())
        out.front() = 0.0;

    const double level = loudestWindowDb(out, m_sampleRate);
    double gainDb = loudness + sound.value("gain").toDouble(0) - level;
    gainDb = std::min(gainDb, peak - peakDb(out));
    const double gain = std::pow(10.0, gainDb / 20.0);
    for (double& s : out)
        s *= gain;
    return out;
}
