/*
 * Checks that a leading volume command is split from the text to be spoken, and that speaking
 * copes with a machine that has no speech engine.
 */
#include "platform/qt/SpeechSynthesizer.h"

#include <gtest/gtest.h>

TEST(SpeechSynthesizerTest, VolumeCommandIsTakenFromTheFront) {
    struct Case {
        std::string input;
        std::optional<double> volume;
        std::string text;
    };
    // A comma also serves as decimal point, and values are clamped to 0..1, so 3.5 gives 1.0. A
    // command that is malformed, unclosed or not at the front stays in the text, with no volume
    // set.
    const Case cases[] = {
        {"[[volm 0.800000]]Time for a break.", 0.8, "Time for a break."},
        {"[[volm 1]]Hello", 1.0, "Hello"},
        {"[[volm 0,5]]Komma", 0.5, "Komma"},
        {"[[volm 3.5]]Loud", 1.0, "Loud"},
        {"[[volm -2]]Quiet", 0.0, "Quiet"},
        {"Plain text", std::nullopt, "Plain text"},
        {"[[volm ]]Empty", std::nullopt, "[[volm ]]Empty"},
        {"[[volm abc]]Word", std::nullopt, "[[volm abc]]Word"},
        {"[[volm 0.5 Unclosed", std::nullopt, "[[volm 0.5 Unclosed"},
        {"Middle [[volm 0.5]]", std::nullopt, "Middle [[volm 0.5]]"},
    };
    for (const Case& c : cases) {
        const auto u = SpeechSynthesizer::parse(c.input);
        EXPECT_EQ(u.volume, c.volume) << c.input;
        EXPECT_EQ(u.text, c.text) << c.input;
    }
}

TEST(SpeechSynthesizerTest, SpeaksOnlyWithAnEngineAndNeverFails) {
    SpeechSynthesizer speech;
    const bool spoke = speech.startSpeakingString("[[volm 0.8]]Hello");
    // Without an engine the call returns false.
    EXPECT_EQ(spoke, speech.hasEngine());
    speech.stopSpeaking();
    EXPECT_FALSE(speech.isSpeaking());
}
