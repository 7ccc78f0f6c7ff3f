// The printed forms of the layout validator's issues and the reaction to errors.
#include "toolkit/BricksLayoutValidator.h"

#include "toolkit/BricksValidation.h"

#include "platform/core/Log.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <charconv>

namespace {

// The lower-case names are for the JSON objects; the text block uses the upper-case labels from
// the next function. Both fall back to info for a value outside the enum.
const char* jsonSeverityName(BricksLayoutValidator::Severity severity) {
    switch (severity) {
    case BricksLayoutValidator::Severity::info:
        return "info";
    case BricksLayoutValidator::Severity::warning:
        return "warning";
    case BricksLayoutValidator::Severity::error:
        return "error";
    }
    return "info";
}

const char* textSeverityLabel(BricksLayoutValidator::Severity severity) {
    switch (severity) {
    case BricksLayoutValidator::Severity::info:
        return "INFO";
    case BricksLayoutValidator::Severity::warning:
        return "WARNING";
    case BricksLayoutValidator::Severity::error:
        return "ERROR";
    }
    return "INFO";
}

// The first two icons are followed by U+FE0F, the variation selector that asks for the emoji form
// of a character that also has a plain text form.
const char* severityIcon(BricksLayoutValidator::Severity severity) {
    switch (severity) {
    case BricksLayoutValidator::Severity::info:
        return "\u2139\uFE0F";
    case BricksLayoutValidator::Severity::warning:
        return "\u26A0\uFE0F";
    case BricksLayoutValidator::Severity::error:
        return "\u274C";
    }
    return "";
}

std::string number(double value) {
    // Negative zero compares equal to zero, so this assignment drops its sign.
    if (value == 0)
        value = 0; // no "-0"
    char buffer[64];
    // Writes the shortest text that reads back as the same double, independent of the locale: 8.0
    // becomes "8" and 10.5 stays "10.5". That form fits well within 64 characters. No terminating
    // null is written, hence the string is built from the end pointer.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The corner is a string and not a char because box-drawing characters take several bytes in
// UTF-8. The line is 67 characters wide: the corner and 66 strokes.
std::string bar(const char* corner) {
    std::string line = corner;
    for (int i = 0; i < 66; ++i)
        line += "\u2550";
    return line;
}

size_t countOf(const std::vector<BricksLayoutValidator::Issue>& issues,
               BricksLayoutValidator::Severity severity) {
    return std::count_if(issues.begin(), issues.end(),
                         [&](const auto& issue) { return issue.severity == severity; });
}

} // namespace

// For example, a view at (8, 10.5) sized 100 by 20 gives "{{8, 10.5}, {100, 20}}".
std::string BricksLayoutValidator::stringFromRect(const QRectF& rect) {
    return "{{" + number(rect.x()) + ", " + number(rect.y()) + "}, {" + number(rect.width()) + ", " +
           number(rect.height()) + "}}";
}

std::optional<std::string> BricksLayoutValidator::jsonLine(const Issue& issue) {
    nlohmann::json object = nlohmann::json::object();
    object["tool"] = "BricksLayoutValidator";
    object["severity"] = jsonSeverityName(issue.severity);
    object["kind"] = rawValue(issue.kind);
    object["viewPath"] = issue.viewPath;
    object["viewClass"] = issue.viewClass;
    object["frame"] = stringFromRect(issue.frame);
    object["hints"] = issue.hints;
    if (issue.viewIdentifier)
        object["viewId"] = *issue.viewIdentifier;
    // Details become top-level entries beside the fixed ones, as a boolean, a string or an array
    // depending on the variant. A detail key equal to a fixed key such as "kind" would overwrite
    // it, so new detail names must differ from those.
    for (const auto& [key, value] : issue.details)
        std::visit([&](const auto& detail) { object[key] = detail; }, value);
    // Called without an indent, dump writes everything on one line, which keeps one issue to one
    // log message.
    try {
        // Text that is not valid UTF-8 cannot be serialised: the issue is left out.
        return object.dump();
    } catch (const nlohmann::json::exception&) {
        return std::nullopt;
    }
}

// Builds the block without printing it. The box has no right border, so long paths and hints need
// no padding or wrapping.
std::vector<std::string> BricksLayoutValidator::humanReadableLines(const std::vector<Issue>& issues) {
    const size_t errors = countOf(issues, Severity::error);
    const size_t warnings = countOf(issues, Severity::warning);
    const size_t infos = countOf(issues, Severity::info);

    std::vector<std::string> lines;
    // The empty entries at the start and the end set the block apart from neighbouring log lines.
    lines.push_back("");
    lines.push_back(bar("\u2554"));
    lines.push_back("\u2551 BricksLayoutValidator found " + std::to_string(issues.size()) + " issue(s)");
    lines.push_back("\u2551 Errors: " + std::to_string(errors) + ", Warnings: " + std::to_string(warnings) +
                    ", Info: " + std::to_string(infos));
    lines.push_back(bar("\u2560"));
    for (const Issue& issue : issues) {
        lines.push_back("\u2551");
        lines.push_back(std::string("\u2551 ") + severityIcon(issue.severity) + " " +
                        textSeverityLabel(issue.severity) + ": " + rawValue(issue.kind));
        lines.push_back("\u2551   View: " + issue.viewPath);
        if (issue.viewIdentifier)
            lines.push_back("\u2551   ID: " + *issue.viewIdentifier);
        lines.push_back("\u2551   Class: " + issue.viewClass);
        lines.push_back("\u2551   Frame: " + stringFromRect(issue.frame));
        for (const std::string& hint : issue.hints)
            lines.push_back("\u2551   \u2192 " + hint);
    }
    lines.push_back(bar("\u255A"));
    lines.push_back("");
    return lines;
}

void BricksLayoutValidator::reportJSON(const std::vector<Issue>& issues) {
    for (const Issue& issue : issues) {
        // An issue without a JSON form is passed over and the rest are still printed; it still
        // counts as an error in report().
        if (auto line = jsonLine(issue))
            logMessage(*line);
    }
}

void BricksLayoutValidator::reportHuman(const std::vector<Issue>& issues) {
    for (const std::string& line : humanReadableLines(issues))
        logMessage(line);
}

// Prints first and reacts afterwards, so the details are in the log before the program may stop.
// An empty list prints nothing, not even a heading.
void BricksLayoutValidator::report(const std::vector<Issue>& issues) {
    if (issues.empty())
        return;
    const auto mode = BricksValidation::outputMode;
    if (mode == BricksValidation::OutputMode::json || mode == BricksValidation::OutputMode::both)
        reportJSON(issues);
    if (mode == BricksValidation::OutputMode::humanReadable || mode == BricksValidation::OutputMode::both)
        reportHuman(issues);

    // Warnings and infos never trigger the configured behaviour; the count also goes into the
    // message.
    const size_t errors = countOf(issues, Severity::error);
    if (errors == 0)
        return;
    switch (BricksValidation::behavior) {
    case BricksValidation::Behavior::log:
        break;
    case BricksValidation::Behavior::assertOnError:
#ifndef NDEBUG
        // Compiled out when NDEBUG is defined, where this behaviour then amounts to logging alone.
        // The fatal case below has no such condition and applies in all builds.
        assertionFailed(__FILE__, __LINE__,
                        "[BricksLayoutValidator] " + std::to_string(errors) + " layout error(s) found");
#endif
        break;
    case BricksValidation::Behavior::fatalOnError:
        fatal("[BricksLayoutValidator] Found " + std::to_string(errors) +
              " layout error(s) - see log above for details");
    }
}

void BricksLayoutValidator::validateAndReport(QWidget* root, Phase phase) {
    report(validate(root, phase));
}
