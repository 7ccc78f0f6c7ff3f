#pragma once

#include <memory>
#include <optional>
#include <string>

class QTextToSpeech;

// Speaks text with the desktop's speech engine. Text may start with the
// embedded command "[[volm x]]" (x from 0 to 1), which sets the volume of this
// utterance. Without any speech engine nothing is spoken and nothing fails.
class SpeechSynthesizer {
public:
    struct Utterance {
        std::optional<double> volume;
        std::string text;
    };

    SpeechSynthesizer();
    ~SpeechSynthesizer();

    // Answers false when no engine could speak the text.
    bool startSpeakingString(const std::string& text);
    void stopSpeaking();
    bool isSpeaking() const;
    bool hasEngine() const;

    // Splits a leading "[[volm x]]" off the text; a malformed command is left in
    // the text and sets no volume.
    static Utterance parse(const std::string& text);

private:
    std::unique_ptr<QTextToSpeech> m_speech;
};
