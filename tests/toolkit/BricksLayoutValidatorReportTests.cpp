/*
 * Pins down what BricksLayoutValidator::report() writes to standard error and when it stops the
 * program. Hand-made issues go in, the captured log lines come out, and they are compared with the
 * text block or parsed as JSON. Output mode and behaviour are static settings of BricksValidation,
 * so the fixture sets them back around each of its tests. The last tests cover how rectangles are
 * printed and how raw numbers map to severities.
 */
#include "toolkit/BricksLayoutValidator.h"
#include "toolkit/BricksValidation.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <sstream>

namespace {

using Issue = BricksLayoutValidator::Issue;
using Severity = BricksLayoutValidator::Severity;
using Kind = BricksLayoutValidator::IssueKind;

// Makes an issue with fixed contents so that the expected output can be written out by hand. The
// frame mixes whole and fractional numbers and prints as {{10, 20.5}, {0, 30}}.
Issue issue(Severity severity, Kind kind, std::optional<std::string> identifier = std::nullopt) {
    Issue result;
    result.severity = severity;
    result.kind = kind;
    result.viewPath = "Wall[0]/QPushButton";
    result.viewIdentifier = identifier;
    result.viewClass = "QPushButton";
    result.frame = QRectF(10, 20.5, 0, 30);
    result.hints = {"first hint", "second hint"};
    return result;
}

// The details hold values of different types, a list of strings and booleans, and the JSON has to
// keep those types.
Issue noSizeSourceIssue() {
    Issue result = issue(Severity::warning, Kind::noSizeSource);
    result.details["missingAxes"] = std::vector<std::string>{"horizontal", "vertical"};
    result.details["hasIntrinsicWidth"] = false;
    result.details["hasIntrinsicHeight"] = true;
    return result;
}

// The log lines report() writes, without the log's program-name prefix.
std::vector<std::string> capturedReport(const std::vector<Issue>& issues) {
    // Capturing starts before report() runs and ends with GetCapturedStderr(), which also restores
    // the stream.
    testing::internal::CaptureStderr();
    BricksLayoutValidator::report(issues);
    std::istringstream output(testing::internal::GetCapturedStderr());
    std::vector<std::string> lines;
    std::string line;
    const std::string prefix = std::string(program_invocation_short_name) + ": ";
    while (std::getline(output, line)) {
        // rfind() with position 0 looks at the start of the line only. An empty report line still
        // carries the prefix and comes back as an empty string.
        EXPECT_EQ(line.rfind(prefix, 0), 0u) << line;
        lines.push_back(line.substr(prefix.size()));
    }
    return lines;
}

// Builds a border line: the corner followed by 66 bars, 67 characters in all. These characters
// take three bytes each in UTF-8, so the line is 201 bytes long.
std::string bar(const std::string& corner) {
    std::string line = corner;
    for (int i = 0; i < 66; ++i)
        line += "═";
    return line;
}

class ReportTest : public testing::Test {
protected:
    void SetUp() override {
        BricksValidation::outputMode = BricksValidation::OutputMode::humanReadable;
        BricksValidation::behavior = BricksValidation::Behavior::log;
    }
    // Static settings outlive a test, so they are put back afterwards too and tests without this
    // fixture start from the same values.
    void TearDown() override { SetUp(); }
};

TEST_F(ReportTest, AnEmptyListPrintsNothingWhateverTheSettings) {
    BricksValidation::outputMode = BricksValidation::OutputMode::both;
    BricksValidation::behavior = BricksValidation::Behavior::fatalOnError;
    // Even the strictest settings give no output and no stop here, not even an empty box.
    EXPECT_TRUE(capturedReport({}).empty());
}

TEST_F(ReportTest, TheTextBlockIsBoxedAndCountsEverySeverity) {
    std::vector<Issue> issues = {issue(Severity::error, Kind::zeroSize, "okButton"),
                                 issue(Severity::warning, Kind::outsideBounds),
                                 issue(Severity::info, Kind::excessiveSize)};
    // Issues keep the order they were given in. The ID line appears for the first issue alone,
    // since the others have no identifier; no blank line stands in for it.
    const std::vector<std::string> expected = {
        "",
        bar("╔"),
        "║ BricksLayoutValidator found 3 issue(s)",
        "║ Errors: 1, Warnings: 1, Info: 1",
        bar("╠"),
        "║",
        "║ ❌ ERROR: zero_size",
        "║   View: Wall[0]/QPushButton",
        "║   ID: okButton",
        "║   Class: QPushButton",
        "║   Frame: {{10, 20.5}, {0, 30}}",
        "║   → first hint",
        "║   → second hint",
        "║",
        "║ ⚠️ WARNING: outside_bounds",
        "║   View: Wall[0]/QPushButton",
        "║   Class: QPushButton",
        "║   Frame: {{10, 20.5}, {0, 30}}",
        "║   → first hint",
        "║   → second hint",
        "║",
        "║ ℹ️ INFO: excessive_size",
        "║   View: Wall[0]/QPushButton",
        "║   Class: QPushButton",
        "║   Frame: {{10, 20.5}, {0, 30}}",
        "║   → first hint",
        "║   → second hint",
        bar("╚"),
        "",
    };
    // With the default settings a list with errors is printed and the call returns.
    EXPECT_EQ(capturedReport(issues), expected);
    EXPECT_EQ(bar("╔").size(), std::string("╔").size() * 67);
}

TEST_F(ReportTest, JsonLinesCarryTheFixedKeysTheIdentifierAndTheDetails) {
    BricksValidation::outputMode = BricksValidation::OutputMode::json;
    auto lines =
        capturedReport({noSizeSourceIssue(), issue(Severity::warning, Kind::translatesAutoresizingMaskMisuse),
                        issue(Severity::error, Kind::ambiguousLayout, "field")});
    ASSERT_EQ(lines.size(), 3u);

    auto first = nlohmann::json::parse(lines[0]);
    // Seven keys are fixed: tool, severity, kind, viewPath, viewClass, frame and hints. The three
    // details are added beside them at the top level, which makes 10, and viewId is left out when
    // there is no identifier.
    EXPECT_EQ(first.size(), 10u);
    EXPECT_EQ(first["tool"], "BricksLayoutValidator");
    EXPECT_EQ(first["severity"], "warning");
    EXPECT_EQ(first["kind"], "no_size_source");
    EXPECT_EQ(first["viewPath"], "Wall[0]/QPushButton");
    EXPECT_EQ(first["viewClass"], "QPushButton");
    EXPECT_EQ(first["frame"], "{{10, 20.5}, {0, 30}}");
    // A braced list of two strings becomes a JSON array here, not a key with its value.
    EXPECT_EQ(first["hints"], (nlohmann::json{"first hint", "second hint"}));
    EXPECT_EQ(first["missingAxes"], (nlohmann::json{"horizontal", "vertical"}));
    EXPECT_EQ(first["hasIntrinsicWidth"], false);
    EXPECT_EQ(first["hasIntrinsicHeight"], true);
    EXPECT_FALSE(first.contains("viewId"));

    auto second = nlohmann::json::parse(lines[1]);
    // Neither an identifier nor details, so just the seven fixed keys are left.
    EXPECT_EQ(second.size(), 7u);
    EXPECT_EQ(second["kind"], "translates_misuse");

    auto third = nlohmann::json::parse(lines[2]);
    EXPECT_EQ(third["viewId"], "field");
    EXPECT_EQ(third["severity"], "error");
    // Compact: one line, no spaces between tokens.
    EXPECT_EQ(lines[1].find(": "), std::string::npos);
}

TEST_F(ReportTest, BothPrintsEveryJsonLineBeforeTheTextBlock) {
    BricksValidation::outputMode = BricksValidation::OutputMode::both;
    auto lines =
        capturedReport({issue(Severity::warning, Kind::zeroSize), issue(Severity::info, Kind::zeroSize)});
    ASSERT_GE(lines.size(), 4u);
    // Two issues give two JSON lines, so the text block starts at index 2 with its blank line and
    // at index 3 with the top border.
    EXPECT_EQ(lines[0].front(), '{');
    EXPECT_EQ(lines[1].front(), '{');
    EXPECT_EQ(lines[2], "");
    EXPECT_EQ(lines[3], bar("╔"));
    EXPECT_EQ(lines.back(), "");
}

TEST_F(ReportTest, AnIssueThatCannotBeSerialisedIsLeftOutOfTheJson) {
    BricksValidation::outputMode = BricksValidation::OutputMode::json;
    Issue broken = issue(Severity::warning, Kind::zeroSize);
    // These bytes are not valid UTF-8, and the JSON library refuses to write such a string. The
    // issue is dropped and the one after it is still printed.
    broken.viewPath = "\xff\xfe";
    auto lines = capturedReport({broken, issue(Severity::warning, Kind::outsideBounds)});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(nlohmann::json::parse(lines[0])["kind"], "outside_bounds");
}

TEST_F(ReportTest, WarningsOnlyNeverStopTheProgram) {
    BricksValidation::behavior = BricksValidation::Behavior::fatalOnError;
    auto lines =
        capturedReport({issue(Severity::warning, Kind::zeroSize), issue(Severity::info, Kind::zeroSize)});
    // Reaching this line shows that the call returned: fatalOnError needs at least one error, and
    // here there is a warning and an info.
    EXPECT_EQ(lines[2], "║ BricksLayoutValidator found 2 issue(s)");
    EXPECT_EQ(lines[3], "║ Errors: 0, Warnings: 1, Info: 1");
}

TEST(ReportDeathTest, FatalOnErrorStopsAfterTheFullReport) {
    // The statement runs in a child process, so the settings changed inside it do not reach the
    // other tests. Two of the five issues are errors, and the final message counts those two
    // alone.
    EXPECT_DEATH(
        {
            BricksValidation::outputMode = BricksValidation::OutputMode::both;
            BricksValidation::behavior = BricksValidation::Behavior::fatalOnError;
            BricksLayoutValidator::report(
                {issue(Severity::error, Kind::zeroSize), issue(Severity::warning, Kind::zeroSize),
                 issue(Severity::error, Kind::ambiguousLayout), issue(Severity::warning, Kind::outsideBounds),
                 issue(Severity::warning, Kind::noSizeSource)});
        },
        // The last JSON line, the whole text block, then the stop.
        "\"kind\":\"no_size_source\".*\n(.*\n)*.*╚═+\n.*\nFatal error: \\[BricksLayoutValidator\\] Found 2 "
        "layout "
        "error\\(s\\) - see log above for details");
}

TEST(RectTextTest, RectanglesPrintLikeThePlatform) {
    // Whole numbers print without a decimal point; fractions keep their digits and negative values
    // their sign.
    EXPECT_EQ(BricksLayoutValidator::stringFromRect(QRectF(0, 0, 100, 50)), "{{0, 0}, {100, 50}}");
    EXPECT_EQ(BricksLayoutValidator::stringFromRect(QRectF(-4, 0.25, 1.5, 0)), "{{-4, 0.25}, {1.5, 0}}");
}

TEST(SeverityTest, RawValuesOrderTheSeverities) {
    EXPECT_EQ(BricksLayoutValidator::severityFromRawValue(2), Severity::error);
    EXPECT_EQ(BricksLayoutValidator::severityFromRawValue(0), Severity::info);
    // The raw values run from 0 to 2, so 3 is the first number above the range and gives no
    // severity.
    EXPECT_FALSE(BricksLayoutValidator::severityFromRawValue(3).has_value());
    EXPECT_LT(Severity::info, Severity::warning);
    EXPECT_LT(Severity::warning, Severity::error);
}

} // namespace
