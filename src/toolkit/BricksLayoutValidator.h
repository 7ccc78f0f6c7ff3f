#pragma once

#include "toolkit/ValidationExemptions.h"

#include <QRectF>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

class QWidget;

// A debugging aid for views built in code: walks a view tree and records
// suspicious layout situations as issues, then prints them (report) and, when
// BricksValidation says so, stops the program on errors.
class BricksLayoutValidator {
public:
    enum class Severity { info = 0, warning = 1, error = 2 };
    static std::optional<Severity> severityFromRawValue(int rawValue);

    enum class IssueKind {
        ambiguousLayout,
        zeroSize,
        outsideBounds,
        noSizeSource,
        translatesAutoresizingMaskMisuse,
        excessiveSize,
    };
    // The name the reports print, e.g. "zero_size".
    static std::string rawValue(IssueKind kind);

    enum class Phase { postActivate, postLayout, both };

    using DetailValue = std::variant<bool, std::string, std::vector<std::string>>;

    struct Issue {
        Severity severity = Severity::warning;
        IssueKind kind = IssueKind::zeroSize;
        std::string viewPath;
        std::optional<std::string> viewIdentifier;
        std::string viewClass;
        QRectF frame; // in the superview's y-up coordinates
        std::map<std::string, DetailValue> details;
        std::vector<std::string> hints;
    };

    // Runs the passes the phase asks for over the tree under root (root
    // included) and returns the issues of at least BricksValidation's minimum
    // severity, in the order found. Prints nothing.
    static std::vector<Issue> validate(QWidget* root, Phase phase);
    // report(validate(root, phase)).
    static void validateAndReport(QWidget* root, Phase phase);
    // Prints the issues in the configured forms and applies the configured
    // behaviour when at least one is an error.
    static void report(const std::vector<Issue>& issues);

    // One compact JSON object for the issue, or none when it cannot be serialised.
    static std::optional<std::string> jsonLine(const Issue& issue);
    // The boxed text block, one entry per log line.
    static std::vector<std::string> humanReadableLines(const std::vector<Issue>& issues);

    // A view's exemptions, stored on the view itself.
    static void setExemptions(QWidget* view, ValidationExemptions exemptions);
    static void clearExemptions(QWidget* view);
    static ValidationExemptions exemptions(const QWidget* view);

    // The text form of a rectangle: {{x, y}, {width, height}}.
    static std::string stringFromRect(const QRectF& rect);
    // The unqualified name of the view's dynamic class.
    static std::string typeName(const QWidget* view);

private:
    using Visitor = std::function<void(QWidget* view, const std::string& path)>;
    static void walkHierarchy(QWidget* root, const std::string& path, const Visitor& visitor);
    static bool isPrivateSystemView(const QWidget* view);
    static std::vector<Issue> validateConstraintGraph(QWidget* root);
    static std::optional<Issue> checkTranslatesAutoresizingMask(QWidget* view, const std::string& path);
    static std::vector<Issue> validateGeometry(QWidget* root);
    static void reportJSON(const std::vector<Issue>& issues);
    static void reportHuman(const std::vector<Issue>& issues);
};
