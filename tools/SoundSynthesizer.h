#pragma once

#include <QJsonObject>
#include <vector>

// Renders a sound from its description in sounds.json: notes made of partials
// (frequency ratio and level), each with a soft attack, an exponential decay and
// a release; optional pitch glide, tremolo and echo. The result starts and ends
// at silence (fades, no clicks) and is brought to a common loudness: the loudest
// 300 ms window is set to `loudness` dBFS RMS, with peaks kept below `peak` dBFS.
class SoundSynthesizer {
public:
    explicit SoundSynthesizer(int sampleRate = 44100)
        : m_sampleRate(sampleRate) {}

    std::vector<double> render(const QJsonObject& sound, double loudness, double peak) const;

    // Highest RMS level over any window of `seconds`, in dBFS.
    static double loudestWindowDb(const std::vector<double>& samples, int sampleRate, double seconds = 0.3);
    static double peakDb(const std::vector<double>& samples);

private:
    void addNote(std::vector<double>& out, const QJsonObject& note) const;

    int m_sampleRate;
};
