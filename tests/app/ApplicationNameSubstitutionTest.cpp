/*
 * Checks that "Ostrel 4" becomes "Ostrel 5" at each place it occurs in a text, while the other
 * texts come back unchanged. The formatter rewrites only when it turns a value into text; reading
 * text back keeps it as typed.
 */
#include "app/ApplicationNameSubstitutionManager.h"
#include "app/ApplicationNameSubstitutionStringFormatter.h"

#include <gtest/gtest.h>

TEST(ApplicationNameSubstitution, RewritesOnlyTheOlderName) {
    struct Case {
        std::string title;
        std::string expected;
    } cases[] = {
        {"About Ostrel 4", "About Ostrel 5"},
        {"Quit Ostrel 4 now, Ostrel 4!", "Quit Ostrel 5 now, Ostrel 5!"},
        {"Hide Ostrel 5", "Hide Ostrel 5"},
        {"Ostrel Help and more", "Ostrel Help and more"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ApplicationNameSubstitutionManager::substitute(c.title), c.expected) << c.title;
}

TEST(ApplicationNameSubstitution, FormatterAnswersNoneForNone) {
    ApplicationNameSubstitutionStringFormatter formatter;
    EXPECT_EQ(formatter.stringForObjectValue(std::nullopt), std::nullopt);
    EXPECT_EQ(formatter.stringForObjectValue(std::string("Ostrel 4 rules")), "Ostrel 5 rules");
    // The value starts empty, so the last check shows that the call filled it.
    std::optional<std::string> value;
    EXPECT_TRUE(formatter.getObjectValue(value, "Ostrel 4"));
    EXPECT_EQ(value, "Ostrel 4");
}
