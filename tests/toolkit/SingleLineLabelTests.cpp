/*
 * Exercises a one-line label's height, its shortening of long text and the bindings that feed it
 * from a string variable. The label takes its height from its font alone, while the width at which
 * a text is cut is passed in by the caller. Both bindings show the variable's value on activation
 * and follow later writes. They differ after unbind(): the label stands still, the text field goes
 * on following.
 */
#include "toolkit/NSTextFieldReadOnlyBinding.h"
#include "toolkit/SingleLineLabel.h"
#include "toolkit/SingleLineLabelBinding.h"

#include "foundation/StraightVariable.h"

#include <QFontMetricsF>

#include <gtest/gtest.h>

namespace {

TEST(SingleLineLabelTest, TheIntrinsicHeightIsTheFontsPlusTheInsetsWhateverTheText) {
    SingleLineLabel label("");
    const double regular = QFontMetricsF(SingleLineLabel::regularFont()).height();
    // The width -1 means that there is no intrinsic width; the 4 is the sum of the insets, added
    // to the font's height.
    EXPECT_EQ(label.intrinsicContentSize(), QSizeF(-1, regular + 4));
    label.setStringValue("A much longer text than before");
    EXPECT_EQ(label.intrinsicContentSize().height(), regular + 4);
    EXPECT_EQ(&label.small(), &label);
    EXPECT_EQ(label.intrinsicContentSize().height(),
              QFontMetricsF(SingleLineLabel::smallFont()).height() + 4);
    EXPECT_EQ(&label.labelFont(), &SingleLineLabel::smallFont());
}

TEST(SingleLineLabelTest, ALongTextIsShortenedWhereTheLineBreakModeSays) {
    SingleLineLabel label("abcdefghijklmnopqrstuvwxyz");
    // Room for about ten of the 26 letters, so a truncating mode has to cut; 0x2026 is the
    // ellipsis character.
    const double narrow = QFontMetricsF(label.labelFont()).horizontalAdvance("abcdefghij");
    const QString tail = label.displayedText(narrow);
    EXPECT_TRUE(tail.startsWith("abc"));
    EXPECT_TRUE(tail.endsWith(QChar(0x2026)));
    // The mode calls change the label itself and return it, so the clipping mode set by
    // noTruncation() is still there when lineBreakMode is read.
    const QString head = label.truncateHead().displayedText(narrow);
    EXPECT_TRUE(head.startsWith(QChar(0x2026)));
    EXPECT_TRUE(head.endsWith("xyz"));
    EXPECT_EQ(label.noTruncation().displayedText(narrow), "abcdefghijklmnopqrstuvwxyz");
    EXPECT_EQ(label.lineBreakMode, SingleLineLabel::clippingLineBreakMode);
    EXPECT_EQ(label.rightAligned().textAlignment, Qt::AlignRight);
}

TEST(SingleLineLabelTest, ABindingShowsEveryValueUntilUnbound) {
    SingleLineLabel label("");
    auto variable = std::make_shared<StraightVariable<std::string>>("first");
    auto binding = SingleLineLabelBinding::create(&label, variable);
    EXPECT_EQ(&binding->activate(), binding.get());
    EXPECT_EQ(label.stringValue(), "first");
    variable->setValue("second");
    EXPECT_EQ(label.stringValue(), "second");
    binding->unbind();
    variable->setValue("third");
    EXPECT_EQ(label.stringValue(), "second");

    TextField* field = TextField::standardLabel("");
    auto fieldBinding = NSTextFieldReadOnlyBinding::create(field, variable);
    fieldBinding->activate();
    EXPECT_EQ(field->stringValue(), "third");
    // Unlike the label's binding above, this one leaves its listener in place when unbound, so
    // "fourth" still arrives.
    fieldBinding->unbind();
    variable->setValue("fourth");
    EXPECT_EQ(field->stringValue(), "fourth");
    delete field;
    variable->setValue("fifth"); // the field is gone: nothing to update
}

TEST(SingleLineLabelDeathTest, ABindingWithoutItsLabelAndLoadingFromAnArchiveStopTheProgram) {
    auto variable = std::make_shared<StraightVariable<std::string>>("x");
    EXPECT_DEATH(SingleLineLabelBinding::create(nullptr, variable)->activate(), "Fatal error: Fatal error");
    EXPECT_DEATH(NSTextFieldReadOnlyBinding::create(nullptr, variable)->activate(),
                 "Fatal error: Fatal error");
    EXPECT_DEATH(SingleLineLabel::initWithCoder(), "init\\(coder:\\) has not been implemented");
}

} // namespace
