/*
 * Speaks text through Qt's speech engine when one is present. startSpeakingString checks
 * hasEngine, lets parse split off a leading volume command, applies the volume if there is one and
 * passes the remaining text on. The engine pointer stays null when Qt lists no engines, so it is
 * tested before use.
 */
#include "platform/qt/SpeechSynthesizer.h"

#include "platform/core/Log.h"

#include <QTextToSpeech>

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

// Shared by all instances, so a missing engine is logged once per process, not once per
// synthesizer.
bool reportedMissingEngine = false;

} // namespace

SpeechSynthesizer::SpeechSynthesizer() {
    if (!QTextToSpeech::availableEngines().isEmpty())
        m_speech = std::make_unique<QTextToSpeech>();
    if ((!m_speech || m_speech->state() == QTextToSpeech::Error) && !reportedMissingEngine) {
        reportedMissingEngine = true;
        logMessage("No speech engine is available; messages are not spoken.");
    }
}

SpeechSynthesizer::~SpeechSynthesizer() = default;

bool SpeechSynthesizer::hasEngine() const {
    return m_speech && m_speech->state() != QTextToSpeech::Error;
}

SpeechSynthesizer::Utterance SpeechSynthesizer::parse(const std::string& text) {
    static const std::string prefix = "[[volm ";
    Utterance result{std::nullopt, text};
    if (text.compare(0, prefix.size(), prefix) != 0)
        return result;
    const size_t close = text.find("]]", prefix.size());
    if (close == std::string::npos)
        return result;
    // For "[[volm 0,5]]Hi" the prefix takes 7 characters and close is 10, so number is "0,5", read
    // as 0.5, and the text becomes "Hi".
    std::string number = text.substr(prefix.size(), close - prefix.size());
    // Written by a formatter that may follow the user's locale: accept a decimal comma.
    std::replace(number.begin(), number.end(), ',', '.');
    double volume = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), volume);
    // The number must fill the whole field: "0.5x" stops at the x and is refused. from_chars also
    // reads "inf" and "nan", hence the finite check.
    if (number.empty() || error != std::errc() || end != number.data() + number.size() ||
        !std::isfinite(volume))
        return result;
    result.volume = std::clamp(volume, 0.0, 1.0);
    result.text = text.substr(close + 2);
    return result;
}

bool SpeechSynthesizer::startSpeakingString(const std::string& text) {
    if (!hasEngine())
        return false;
    const Utterance utterance = parse(text);
    if (utterance.volume)
        m_speech->setVolume(*utterance.volume);
    m_speech->say(QString::fromStdString(utterance.text));
    return true;
}

void SpeechSynthesizer::stopSpeaking() {
    if (m_speech)
        m_speech->stop();
}

bool SpeechSynthesizer::isSpeaking() const {
    return m_speech && m_speech->state() == QTextToSpeech::Speaking;
}
