/*
 * Checks a registry that attaches shared tag objects to widgets and finds them again by searching
 * a widget tree. The fixture supplies a manager, a tag and an anchor widget; the tests hang
 * children under the anchor, register some of them and compare what the searches return. The last
 * two tests go through the process-wide shared manager instead of the fixture's own.
 */
#include "toolkit/LayoutTagManager.h"

#include <QWidget>

#include <gtest/gtest.h>

#include <unordered_set>

namespace {

using Views = std::vector<QWidget*>;

TEST(LayoutTagTest, EqualityOrderingAndHashFollowTheDescription) {
    LayoutTag a("alpha"), alsoA("alpha"), b("beta");
    EXPECT_EQ(a, alsoA);
    EXPECT_NE(a, b);
    EXPECT_LT(a, b);
    EXPECT_GE(b, a);
    EXPECT_EQ(std::hash<LayoutTag>{}(a), std::hash<LayoutTag>{}(alsoA));
    std::unordered_set<LayoutTag> table{a};
    EXPECT_TRUE(table.contains(alsoA));
    a.setDescription("gamma");
    EXPECT_EQ(a.description(), "gamma");
}

// Members are destroyed in reverse order, so anchor goes first and deletes its children while
// manager and tag still exist.
class LayoutTagManagerTest : public testing::Test {
protected:
    LayoutTagManager manager;
    LayoutTagPointer tag = std::make_shared<LayoutTag>("row");
    QWidget anchor;
};

TEST_F(LayoutTagManagerTest, AllWithTagListsTaggedChildrenBeforeDeeperViews) {
    auto* b = new QWidget(&anchor);
    auto* c = new QWidget(&anchor);
    auto* d = new QWidget(c);
    auto* e = new QWidget(&anchor);
    manager.registerView(b, tag);
    manager.registerView(d, tag);
    manager.registerView(e, tag);
    // Direct children come first, in child order: b, then e. d lies one level down under c and
    // follows them, though c stands before e.
    EXPECT_EQ(manager.allWithTag(&anchor, tag), (Views{b, e, d}));
}

TEST_F(LayoutTagManagerTest, FirstViewWithTagTestsAllChildrenThenSubtreesInOrder) {
    auto* b = new QWidget(&anchor);
    auto* c = new QWidget(&anchor);
    auto* d = new QWidget(b);
    auto* f = new QWidget(c);
    manager.registerView(d, tag);
    manager.registerView(c, tag);
    // c wins as a direct child, even though d lies in the subtree of the earlier child b.
    EXPECT_EQ(manager.firstViewWithTag(&anchor, tag), c);

    LayoutTagManager other;
    other.registerView(d, tag);
    other.registerView(f, tag);
    EXPECT_EQ(other.firstViewWithTag(&anchor, tag), d);
}

TEST_F(LayoutTagManagerTest, SearchesCompareByIdentityAndNeverTestTheAnchor) {
    auto* child = new QWidget(&anchor);
    manager.registerView(child, tag);
    manager.registerView(&anchor, tag);
    auto lookalike = std::make_shared<LayoutTag>("row");
    EXPECT_EQ(*lookalike, *tag);
    // An equal description is not enough: lookalike is another object, and the searches match the
    // pointer.
    EXPECT_EQ(manager.firstViewWithTag(&anchor, lookalike), nullptr);
    EXPECT_TRUE(manager.allWithTag(&anchor, lookalike).empty());
    EXPECT_EQ(manager.firstViewWithTag(child, tag), nullptr);
    EXPECT_EQ(manager.allWithTag(&anchor, tag), (Views{child}));
}

TEST_F(LayoutTagManagerTest, RegisteringTwiceListsTheTagTwice) {
    auto* child = new QWidget(&anchor);
    EXPECT_FALSE(manager.layoutTags(child).has_value());
    manager.registerView(child, tag);
    manager.registerView(child, tag);
    auto other = std::make_shared<LayoutTag>("other");
    manager.registerView(child, other);
    auto tags = manager.layoutTags(child);
    ASSERT_TRUE(tags.has_value());
    EXPECT_EQ(*tags, (std::vector<LayoutTagPointer>{tag, tag, other}));
    EXPECT_EQ(manager.allWithTag(&anchor, tag), (Views{child, child}));
    EXPECT_EQ(manager.firstViewWithTag(&anchor, tag), child);
}

TEST_F(LayoutTagManagerTest, AReleasedViewLeavesTheTable) {
    auto* child = new QWidget(&anchor);
    manager.registerView(child, tag);
    EXPECT_TRUE(manager.hasEntry(child));
    delete child;
    // The entry must go with the widget, or the table would keep a record of a destroyed object.
    EXPECT_EQ(manager.registeredViewCount(), 0u);
    EXPECT_TRUE(manager.allWithTag(&anchor, tag).empty());
}

TEST_F(LayoutTagManagerTest, ExtractAndTheSubscriptUseTheSharedManager) {
    auto* first = new QWidget(&anchor);
    auto* second = new QWidget(first);
    auto tag2 = std::make_shared<LayoutTag>("second");
    LayoutTagManager::shared().registerView(first, tag);
    LayoutTagManager::shared().registerView(second, tag2);
    // Called on another manager, extract still looks through the shared one.
    auto [a, b] = manager.extract(&anchor, tag2, tag);
    // Results follow the order of the tags asked for, not the tree, so a is the nested widget.
    EXPECT_EQ(a, second);
    EXPECT_EQ(b, first);
    EXPECT_EQ(viewWithTag(&anchor, tag2), second);
}

TEST(LayoutTagManagerDeathTest, ExtractingAMissingTagStopsTheProgram) {
    // The statement runs in a child process, so what it registers in the shared manager does not
    // reach the other tests.
    EXPECT_DEATH(
        {
            QWidget anchor;
            auto* child = new QWidget(&anchor);
            auto present = std::make_shared<LayoutTag>("present");
            LayoutTagManager::shared().registerView(child, present);
            LayoutTagManager::shared().extract(&anchor, present, std::make_shared<LayoutTag>("missing"));
        },
        "Fatal error");
}

} // namespace
