#include "app/MainController.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {

QWidget* shownWindowTitled(const QString& title) {
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (widget->isVisible() && widget->windowTitle() == title)
            return widget;
    return nullptr;
}

TEST(AboutBox, IsSizedToItsContentWithItsTitleWhole) {
    MainController controller;
    controller.showCustomAboutBox(nullptr);
    QWidget* panel = shownWindowTitled("About Ostrel 5");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->isModal()) << "the break timers must go on behind it";

    // The title bar's text (bold in most themes) and room for its buttons.
    QFont titleFont = panel->font();
    titleFont.setBold(true);
    EXPECT_GE(panel->width(), QFontMetrics(titleFont).horizontalAdvance(panel->windowTitle()) + 120);

    // The name whole on one line, the description in a few lines of a
    // readable length, not a narrow column.
    bool sawName = false;
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        if (label->text().isEmpty())
            continue;
        const QFontMetrics metrics(label->font());
        const QString text = label->text();
        const int lines = (label->height() + metrics.leading()) / metrics.lineSpacing();
        SCOPED_TRACE(text.toStdString());
        if (text == "Ostrel 5") {
            sawName = true;
            EXPECT_GE(label->width(), metrics.horizontalAdvance(text));
        }
        EXPECT_LE(lines, 4);
        if (label->wordWrap()) {
            EXPECT_GE(label->width(), metrics.averageCharWidth() * 35);
        }
    }
    EXPECT_TRUE(sawName);

    // Shown again, the same panel comes forward; its button closes it.
    controller.showCustomAboutBox(nullptr);
    EXPECT_EQ(shownWindowTitled("About Ostrel 5"), panel);
    QPushButton* ok = panel->findChild<QPushButton*>();
    ASSERT_NE(ok, nullptr);
    ok->click();
    QApplication::processEvents();
    EXPECT_EQ(shownWindowTitled("About Ostrel 5"), nullptr);
}

} // namespace
