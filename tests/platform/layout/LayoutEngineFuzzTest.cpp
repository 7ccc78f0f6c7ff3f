/*
 * Applies random changes to widget trees with layout constraints and checks after each layout that
 * the frames obey the constraints that must hold. A round starts with a fresh window and keeps two
 * lists: the live views, with the window first, and the constraints made so far, including
 * inactive ones. A step makes at most one change besides topping up the views, lays out the tree
 * and recomputes both sides of the constraints from absolute frames. Because the tree and its
 * constraints carry over between steps, an error left behind by an earlier change can surface in a
 * later one.
 */
#include "platform/layout/LayoutConstraint.h"
#include "platform/layout/LayoutView.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <random>

namespace {

using A = LayoutAttribute;
using R = LayoutRelation;

// Adds up the offsets of all ancestors, so views from different branches can be compared. The
// window counts as the origin, whatever its own position.
QRectF absoluteFrame(QWidget* widget) {
    QRectF frame = LayoutView::of(widget)->frame();
    if (widget->isWindow())
        return QRectF(QPointF(0, 0), frame.size());
    return frame.translated(absoluteFrame(widget->parentWidget()).topLeft());
}

// Reads the attribute from the finished frame and not from the engine, so the check is independent
// of the solver. QRectF has right() equal to left() + width(), without the off-by-one of QRect.
double valueOf(QWidget* widget, A attribute) {
    const QRectF r = absoluteFrame(widget);
    switch (attribute) {
    case A::left:
        return r.left();
    case A::right:
        return r.right();
    case A::top:
        return r.top();
    case A::bottom:
        return r.bottom();
    case A::width:
        return r.width();
    case A::height:
        return r.height();
    case A::centerX:
        return r.center().x();
    case A::centerY:
        return r.center().y();
    default:
        return 0;
    }
}

// Random trees and constraints changed step by step, as a window's content changes while the
// program runs: after every layout each active required constraint that the engine did not have to
// break holds in the frames, whatever was added, changed, moved or deleted before.
TEST(LayoutEngineFuzzTest, IncrementalChangesKeepRequiredConstraints) {
    // The fixed seed makes a failing round repeatable.
    std::mt19937 random(5);
    auto chance = [&](int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; };
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    const A horizontal[] = {A::left, A::right, A::width, A::centerX};
    const A vertical[] = {A::top, A::bottom, A::height, A::centerY};

    for (int round = 0; round < 25; ++round) {
        auto root = std::make_unique<QWidget>();
        root->resize(400, 300);
        std::vector<QWidget*> views{root.get()};
        std::vector<LayoutConstraintPtr> made;
        auto addView = [&] {
            // Any view can be the parent, the window included, so trees become both deep and wide.
            QWidget* parent = views[size_t(number(0, int(views.size()) - 1))];
            auto* view = new QWidget(parent);
            view->setGeometry(number(0, 50), number(0, 50), number(0, 80), number(0, 80));
            LayoutView::of(view)->setTranslatesAutoresizingMaskIntoConstraints(chance(20));
            views.push_back(view);
        };
        for (int i = 0; i < 6; ++i)
            addView();

        for (int step = 0; step < 80; ++step) {
            // The choices below index from 1 to leave out the window, so views other than it must
            // exist.
            while (views.size() < 3)
                addView();
            const int action = number(0, 9);
            if (action <= 3) {
                // The window can be the second item but not the first. Both may be the same view,
                // which can give constraints no frame satisfies, such as left = left + 10; the
                // engine has to mark those as broken.
                QWidget* a = views[size_t(number(1, int(views.size()) - 1))];
                QWidget* b = views[size_t(number(0, int(views.size()) - 1))];
                const bool vert = chance(50);
                const A first = (vert ? vertical : horizontal)[number(0, 3)];
                const A second = (vert ? vertical : horizontal)[number(0, 3)];
                // The cast relies on the three relations having the values -1, 0 and 1.
                const R relation = R(number(-1, 1));
                LayoutConstraintPtr constraint =
                    chance(30)
                        ? LayoutConstraint::create(a, vert ? A::height : A::width, relation, number(0, 100))
                        : LayoutConstraint::create(a, first, relation, b, second, 1, number(-50, 50));
                if (chance(40))
                    constraint->setPriority(LayoutPriority(number(1, 999)));
                constraint->setActive(true);
                made.push_back(constraint);
            } else if (action == 4 && !made.empty()) {
                made[size_t(number(0, int(made.size()) - 1))]->setActive(false);
            } else if (action == 5 && !made.empty()) {
                made[size_t(number(0, int(made.size()) - 1))]->setConstant(number(-60, 60));
            } else if (action == 6 && views.size() > 3) {
                // Delete a leaf or a whole subtree.
                const size_t index = size_t(number(1, int(views.size()) - 1));
                QWidget* doomed = views[index];
                // The survivors are collected before the delete, as isAncestorOf needs the doomed
                // widgets alive; Qt then deletes the whole subtree.
                std::vector<QWidget*> kept;
                for (QWidget* v : views) {
                    if (v != doomed && !doomed->isAncestorOf(v))
                        kept.push_back(v);
                }
                delete doomed;
                views = kept;
            } else if (action == 7) {
                addView();
            } else if (action == 8) {
                root->resize(number(100, 600), number(100, 600));
            } else if (views.size() > 2) {
                // Move a view under another one that is not inside it.
                QWidget* view = views[size_t(number(1, int(views.size()) - 1))];
                QWidget* parent = views[size_t(number(0, int(views.size()) - 1))];
                // A view placed under itself or its own descendant would close a loop in the tree.
                if (parent != view && !view->isAncestorOf(parent))
                    view->setParent(parent);
            }

            LayoutView::of(root.get())->layoutSubtreeIfNeeded();
            for (const auto& constraint : made) {
                if (!constraint->isActive() || !constraint->isRequired() || constraint->isBroken())
                    continue;
                // Constraints on deleted views stay in the list, so an active one without a first
                // view means that deletion did not deactivate it.
                ASSERT_NE(constraint->firstView(), nullptr);
                const double left = valueOf(constraint->firstView(), constraint->firstAttribute());
                // Without a second view the constant alone is the right side: width = 70 compares
                // with 70.
                const double right = constraint->secondView()
                                         ? valueOf(constraint->secondView(), constraint->secondAttribute()) *
                                                   constraint->multiplier() +
                                               constraint->constant()
                                         : constraint->constant();
                const double tolerance = 1e-6;
                switch (constraint->relation()) {
                case R::equal:
                    EXPECT_NEAR(left, right, tolerance) << constraint->description() << " round " << round;
                    break;
                case R::lessThanOrEqual:
                    EXPECT_LE(left, right + tolerance) << constraint->description() << " round " << round;
                    break;
                case R::greaterThanOrEqual:
                    EXPECT_GE(left, right - tolerance) << constraint->description() << " round " << round;
                    break;
                }
            }
            // The EXPECT checks do not stop the test, so it ends here, after the first layout that
            // fails.
            if (HasFailure())
                return;
        }
    }
}

} // namespace
