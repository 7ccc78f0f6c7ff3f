/*
 * Walks a view tree and turns suspicious layout states into issues, in two passes that share
 * walkHierarchy for their paths and makeIssue for the common fields. The constraint pass looks at
 * flags and active constraints and needs no layout. The geometry pass reads frames, so validate()
 * first lays out the root's window and then runs it. The results are joined in that order and
 * filtered by the configured minimum severity. Views are looked up with LayoutView::find, because
 * checking must not attach layout data to a view that has none.
 */
#include "toolkit/BricksLayoutValidator.h"

#include "toolkit/BricksValidation.h"
#include "toolkit/ViewHierarchy.h"

#include "platform/layout/ClipView.h"
#include "platform/layout/LayoutView.h"

#include <QVariant>
#include <QWidget>

#include <algorithm>

namespace {

// Where a view's exemptions are kept; private to the validator.
constexpr const char* kValidationExemptionsKey = "_ostrelValidationExemptions";

// Puts the separator between parts, not after the last: "horizontal" and "vertical" with ", " give
// "horizontal, vertical". An empty list gives an empty string.
std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0)
            text += separator;
        text += parts[i];
    }
    return text;
}

// Matches subclasses of ClipView too, and answers false for null.
bool isClipView(const QWidget* view) {
    return qobject_cast<const ClipView*>(view) != nullptr;
}

// What the checks read of a view, taken without attaching layout data to it: a view without layout
// data takes no part in layout and keeps the geometry it is given, as a translated view would.
QRectF frameOf(const QWidget* view) {
    if (const LayoutView* layout = LayoutView::find(view))
        return layout->frame();
    // Without layout data the widget's own geometry stands in for the frame. It is shifted by the
    // parent's child offset so that it is comparable with frames taken from layout data; a window
    // is not placed inside a parent, so it gets no shift.
    QRectF geometry(view->geometry());
    if (!view->isWindow()) {
        if (const LayoutView* parent = LayoutView::find(view->parentWidget()))
            geometry.translate(parent->childOffset());
    }
    return geometry;
}

// The frame as the reports print it, with y growing upwards from the superview's bottom edge. The
// checks themselves compare the results of frameOf, so the two must not be mixed in one
// calculation.
QRectF frameInYUpOf(const QWidget* view) {
    if (const LayoutView* layout = LayoutView::find(view))
        return layout->frameInYUp();
    const QRectF rect = frameOf(view);
    const QWidget* parent = view->isWindow() ? nullptr : view->parentWidget();
    if (!parent)
        return rect;
    // A flipped parent already counts y its own way, so the rectangle is passed on as it is.
    if (const LayoutView* parentLayout = LayoutView::find(parent); parentLayout && parentLayout->isFlipped())
        return rect;
    // Mirrors the rectangle in the parent's height: in a parent 100 high, a view at y 10 with
    // height 20 has its bottom at 30 and so gets y 70. Size and x stay the same.
    return QRectF(rect.x(), frameOf(parent).height() - rect.bottom(), rect.width(), rect.height());
}

} // namespace

// The bounds 0 and 2 are the first and last Severity values; a severity added to the enum needs
// the upper bound raised, or its number is turned away here.
std::optional<BricksLayoutValidator::Severity> BricksLayoutValidator::severityFromRawValue(int rawValue) {
    if (rawValue < 0 || rawValue > 2)
        return std::nullopt;
    return static_cast<Severity>(rawValue);
}

// These strings end up in both the JSON and the text reports, so changing one changes what readers
// of the logs have to look for.
std::string BricksLayoutValidator::rawValue(IssueKind kind) {
    switch (kind) {
    case IssueKind::ambiguousLayout:
        return "ambiguous_layout";
    case IssueKind::zeroSize:
        return "zero_size";
    case IssueKind::outsideBounds:
        return "outside_bounds";
    case IssueKind::noSizeSource:
        return "no_size_source";
    case IssueKind::translatesAutoresizingMaskMisuse:
        return "translates_misuse";
    case IssueKind::excessiveSize:
        return "excessive_size";
    }
    // Reached when the value is none of the named kinds, which a cast from an integer can produce.
    return "";
}

// Stored as a dynamic property, so the exemptions live and die with the view and the validator
// keeps no table of its own. A second call replaces the earlier set instead of adding to it.
void BricksLayoutValidator::setExemptions(QWidget* view, ValidationExemptions exemptions) {
    view->setProperty(kValidationExemptionsKey, QVariant::fromValue(exemptions));
}

void BricksLayoutValidator::clearExemptions(QWidget* view) {
    // In Qt, setting an invalid QVariant removes a dynamic property.
    view->setProperty(kValidationExemptionsKey, QVariant());
}

ValidationExemptions BricksLayoutValidator::exemptions(const QWidget* view) {
    const QVariant value = fieldOf(view, kValidationExemptionsKey);
    // The exact type is compared, so a view with no stored exemptions, or with a value of another
    // type under the key, counts as having none.
    if (value.metaType() != QMetaType::fromType<ValidationExemptions>())
        return {};
    return value.value<ValidationExemptions>();
}

std::string BricksLayoutValidator::typeName(const QWidget* view) {
    // Unqualified: a class in a namespace answers its own name only.
    std::string name = view->metaObject()->className();
    // Cuts up to and including the last "::", so "a::b::Panel" becomes "Panel"; the 2 is the
    // length of the separator.
    if (auto colons = name.rfind("::"); colons != std::string::npos)
        name.erase(0, colons + 2);
    return name;
}

// Decides which views the walk leaves out. The name tests use the unqualified class name, while
// the "qt_" test uses the object name, which belongs to the single widget and not to its class.
bool BricksLayoutValidator::isPrivateSystemView(const QWidget* view) {
    const std::string name = typeName(view);
    if (name.starts_with("_"))
        return true;
    // Qt names the inner widgets of its own controls "qt_…": they are its private views.
    if (view->objectName().startsWith(QLatin1String("qt_")))
        return true;
    static const char* const privateNames[] = {"NSScrollPocket", "NSScrollViewReflectionView",
                                               "NSScrollerImp", "NSScrollerImpPair", "BackdropView"};
    return std::any_of(std::begin(privateNames), std::end(privateNames),
                       [&](const char* privateName) { return name == privateName; });
}

// Visits parents before children and builds a path on the way down. The root contributes its class
// name alone; a child adds its index in the parent, its class name and, if set, its identifier, as
// in "Wall[0]/PushButtonBrick[ok]".
void BricksLayoutValidator::walkHierarchy(QWidget* root, const std::string& path, const Visitor& visitor) {
    const std::string name = typeName(root);
    // Returning here drops the whole subtree, not just this view. A private root therefore yields
    // no visits at all.
    if (isPrivateSystemView(root))
        return;
    std::string viewPath;
    if (path.empty()) {
        viewPath = name;
    } else {
        viewPath = path + "/" + name;
        const std::string id = identifier(root);
        if (!id.empty())
            viewPath += "[" + id + "]";
    }
    visitor(root, viewPath);
    // The index counts all entries of the child list, including private views that are then
    // skipped, so numbers in the paths can have gaps but still match the list.
    const auto children = subviews(root);
    for (qsizetype i = 0; i < children.size(); ++i)
        walkHierarchy(children[i], viewPath + "[" + std::to_string(i) + "]", visitor);
}

namespace {

// Fills the fields that all issues share; the callers add details and hints. The identifier stays
// unset when it is empty, which is how the reports know to leave its entry out.
BricksLayoutValidator::Issue makeIssue(QWidget* view, const std::string& path,
                                       BricksLayoutValidator::Severity severity,
                                       BricksLayoutValidator::IssueKind kind) {
    BricksLayoutValidator::Issue issue;
    issue.severity = severity;
    issue.kind = kind;
    issue.viewPath = path;
    const std::string id = identifier(view);
    if (!id.empty())
        issue.viewIdentifier = id;
    issue.viewClass = BricksLayoutValidator::typeName(view);
    issue.frame = frameInYUpOf(view);
    return issue;
}

} // namespace

std::optional<BricksLayoutValidator::Issue>
BricksLayoutValidator::checkTranslatesAutoresizingMask(QWidget* view, const std::string& path) {
    const LayoutView* layout = LayoutView::find(view);
    // A view without layout data has the default (translating) and no constraints.
    if (!layout || !layout->translatesAutoresizingMaskIntoConstraints())
        return std::nullopt;
    // An inactive constraint does not count, so a view whose constraints are all switched off is
    // not reported.
    const auto& installed = layout->constraints();
    const bool anyActive = std::any_of(installed.begin(), installed.end(),
                                       [](const auto& constraint) { return constraint->isActive(); });
    if (!anyActive)
        return std::nullopt;
    Issue issue = makeIssue(view, path, Severity::warning, IssueKind::translatesAutoresizingMaskMisuse);
    issue.hints = {
        "View has translatesAutoresizingMaskIntoConstraints = true but also has active constraints",
        "This often causes constraint conflicts",
        "Set translatesAutoresizingMaskIntoConstraints = false for views managed by Auto Layout",
    };
    return issue;
}

// Needs no finished layout, since it reads flags and constraints but no frames. Hidden views are
// checked here as well.
std::vector<BricksLayoutValidator::Issue> BricksLayoutValidator::validateConstraintGraph(QWidget* root) {
    std::vector<Issue> issues;
    walkHierarchy(root, "", [&](QWidget* view, const std::string& path) {
        if (auto issue = checkTranslatesAutoresizingMask(view, path))
            issues.push_back(std::move(*issue));
    });
    return issues;
}

std::vector<BricksLayoutValidator::Issue> BricksLayoutValidator::validateGeometry(QWidget* root) {
    std::vector<Issue> issues;
    walkHierarchy(root, "", [&](QWidget* view, const std::string& path) {
        // Skips this view's checks only; the walk still goes on to its children. Writing the test
        // as a negated comparison also skips a view whose alpha is not a number.
        if (isExplicitlyHidden(view) || !(alphaValue(view) > 0))
            return;
        const ValidationExemptions exempt = exemptions(view);
        // A view without layout data is held at its frame: never ambiguous, and sized by its frame
        // in both axes.
        const LayoutView* layout = LayoutView::find(view);
        // Both flags are false for a view without layout data. They are shared by the ambiguity
        // check, which names the axes, and the size-source check further down.
        const bool noHorizontalConstraints =
            layout && !layout->hasConstraintsAffectingLayout(LayoutOrientation::horizontal);
        const bool noVerticalConstraints =
            layout && !layout->hasConstraintsAffectingLayout(LayoutOrientation::vertical);

        // validate() has just laid the window out.
        if (!exempt.contains(ValidationExemptions::ambiguousLayout) && layout &&
            layout->hasAmbiguousLayoutAsLaidOut()) {
            std::vector<std::string> axes;
            if (noHorizontalConstraints)
                axes.push_back("horizontal");
            if (noVerticalConstraints)
                axes.push_back("vertical");
            Issue issue = makeIssue(view, path, Severity::error, IssueKind::ambiguousLayout);
            issue.details["ambiguousAxes"] = axes;
            issue.hints = {
                "View has ambiguous layout - Auto Layout cannot determine unique position/size",
                "Add constraints for: " + joined(axes, ", "),
                "Check that translatesAutoresizingMaskIntoConstraints = false",
            };
            issues.push_back(std::move(issue));
        }

        // Clip views may be empty without being reported. Sizes under half a unit count as zero,
        // so a width of 0.4 is reported and 0.5 is not.
        if (!exempt.contains(ValidationExemptions::zeroSize) && !isClipView(view)) {
            const QRectF frame = frameOf(view);
            const double w = std::abs(frame.width());
            const double h = std::abs(frame.height());
            const bool zeroWidth = w < 0.5;
            const bool zeroHeight = h < 0.5;
            if (zeroWidth || zeroHeight) {
                Issue issue = makeIssue(view, path, Severity::error, IssueKind::zeroSize);
                // Both flags are stored even when false, so a reader can tell which axis
                // collapsed. A view empty in both axes gives one issue with the height hints
                // first.
                issue.details["zeroWidth"] = zeroWidth;
                issue.details["zeroHeight"] = zeroHeight;
                if (zeroHeight) {
                    issue.hints.push_back("View has zero height");
                    issue.hints.push_back(
                        "Ensure vertical constraint chain is complete (top + bottom, or explicit height)");
                    issue.hints.push_back(
                        "If this is a container, child views need top AND bottom constraints");
                }
                if (zeroWidth) {
                    issue.hints.push_back("View has zero width");
                    issue.hints.push_back(
                        "Ensure horizontal constraint chain is complete (left + right, or explicit width)");
                    issue.hints.push_back(
                        "Check if view has intrinsic width or needs explicit width constraint");
                }
                issues.push_back(std::move(issue));
            }
        }

        QWidget* superview = view->parentWidget();
        if (!exempt.contains(ValidationExemptions::outsideBounds) && superview && !view->isWindow() &&
            !isClipView(superview)) {
            // The frame is relative to the parent's origin, so the parent's area is its size
            // placed at (0, 0). In a parent 100 wide, a view starting at x 100 has no overlap and
            // is reported, while one starting at 99 passes if it also overlaps vertically.
            const QRectF parentBounds(QPointF(0, 0), frameOf(superview).size());
            const QRectF frame = frameOf(view);
            // Touching the parent's edge, or no area inside it, counts as outside.
            const QRectF inside = parentBounds.intersected(frame);
            if (inside.width() <= 0 || inside.height() <= 0) {
                const std::string boundsText = stringFromRect(parentBounds);
                Issue issue = makeIssue(view, path, Severity::warning, IssueKind::outsideBounds);
                issue.details["parentBounds"] = boundsText;
                issue.hints = {
                    "View is completely outside its parent's bounds",
                    "Check positioning constraints",
                    "Parent bounds: " + boundsText,
                };
                issues.push_back(std::move(issue));
            }
        }

        if (!exempt.contains(ValidationExemptions::noSizeSource) && layout) {
            const QSizeF intrinsic = layout->intrinsicContentSize();
            const bool hasIntrinsicWidth = intrinsic.width() != LayoutNoIntrinsicMetric;
            const bool hasIntrinsicHeight = intrinsic.height() != LayoutNoIntrinsicMetric;
            if (!hasIntrinsicWidth || !hasIntrinsicHeight) {
                std::vector<std::string> missing;
                // An axis is missing when it has neither an intrinsic metric nor a constraint. A
                // view with an intrinsic width but no intrinsic height and no vertical constraints
                // is reported for "vertical" alone.
                if (!hasIntrinsicWidth && noHorizontalConstraints)
                    missing.push_back("horizontal");
                if (!hasIntrinsicHeight && noVerticalConstraints)
                    missing.push_back("vertical");
                if (!missing.empty()) {
                    Issue issue = makeIssue(view, path, Severity::warning, IssueKind::noSizeSource);
                    issue.details["missingAxes"] = missing;
                    issue.details["hasIntrinsicWidth"] = hasIntrinsicWidth;
                    issue.details["hasIntrinsicHeight"] = hasIntrinsicHeight;
                    issue.hints = {
                        "View has no size source for: " + joined(missing, ", "),
                        "Add explicit size constraints or ensure view provides intrinsic content size",
                    };
                    issues.push_back(std::move(issue));
                }
            }
        }
    });
    return issues;
}

// The constraint pass runs before the layout pass, so its issues come first and describe the tree
// before this call lays it out.
std::vector<BricksLayoutValidator::Issue> BricksLayoutValidator::validate(QWidget* root, Phase phase) {
    std::vector<Issue> issues;
    if (phase == Phase::postActivate || phase == Phase::both)
        issues = validateConstraintGraph(root);
    if (phase == Phase::postLayout || phase == Phase::both) {
        // Pending layout of the root's window, if it lays anything out; a tree without layout data
        // has none.
        if (LayoutView* window = LayoutView::find(root->window()))
            window->layoutSubtreeIfNeeded();
        auto geometry = validateGeometry(root);
        issues.insert(issues.end(), geometry.begin(), geometry.end());
    }
    const auto minimum = BricksValidation::minimumSeverity;
    // Relies on the enum order info, warning, error. With the minimum at error, zero-size and
    // ambiguity issues stay and the warnings go; equal severity is kept.
    std::erase_if(issues, [minimum](const Issue& issue) { return issue.severity < minimum; });
    return issues;
}
