/*
 * Builds the shortcuts pane on a real model and a temporary defaults file, then checks the row
 * layout, the refusal of combinations used by another row, and the flow of values both ways. A
 * recording goes from the recorder through the model's setting into the defaults as JSON text, and
 * a change to a setting comes back to its recorder. The fixture finds the rows by walking the
 * pane's children, so row numbers follow the order of the settings.
 */
#include "shortcuts/ShortcutsPreferencesViewController.h"
#include "shortcuts/KeyComboRecorderView.h"
#include "shortcuts/ReservedKeyCombos.h"

#include "foundation/TextField.h"
#include "platform/layout/LayoutView.h"
#include "toolkit/Wall.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

using Flags = EventModifierFlags;

class ShortcutsPaneTest : public testing::Test {
protected:
    void SetUp() override {
        ReservedKeyCombos::mainMenuSource = [] { return nullptr; };
        // Children that are not rows are skipped. The three vectors are filled together, so one
        // index names a row, its label and its recorder.
        for (QObject* child : pane.view()->children()) {
            auto* row = qobject_cast<Wall*>(child);
            if (!row)
                continue;
            rows.push_back(row);
            labels.push_back(row->findChild<TextField*>());
            recorders.push_back(row->findChild<KeyComboRecorderView*>());
            recorders.back()->beep = [this] { ++beeps; };
        }
    }
    void TearDown() override { ReservedKeyCombos::mainMenuSource = nullptr; }

    void record(size_t row, int qtKey, Qt::KeyboardModifiers modifiers) {
        recorders[row]->keyComboButtonBrick()->click();
        QKeyEvent press(QEvent::KeyPress, qtKey, modifiers);
        QApplication::sendEvent(recorders[row], &press);
    }

    // Members are built in the order they are declared, and each of the first four needs the one
    // before it: the folder gives the file path, the defaults back the model and the model feeds
    // the pane.
    QTemporaryDir dir;
    Defaults defaults{dir.filePath("defaults.plist").toStdString()};
    DataModel model{defaults};
    ShortcutsPreferencesViewController pane{model};
    std::vector<Wall*> rows;
    std::vector<TextField*> labels;
    std::vector<KeyComboRecorderView*> recorders;
    int beeps = 0;
};

const KeyCombo kOptionCommandB(Key::b, Flags(Flags::kOption | Flags::kCommand));

TEST_F(ShortcutsPaneTest, SevenRowsWithTitlesAndRecordersInOrder) {
    const std::vector<std::string> titles{
        "Bring Ostrel To Front:",
        "Take a Break Now:",
        "Skip This Break:",
        "End Break:",
        "Delay Break by 1 Minute:",
        "Delay Break by 5 Minutes:",
        "Disable Ostrel for 2 Hours:",
    };
    ASSERT_EQ(rows.size(), 7u);
    QWidget* root = pane.view();
    LayoutView::of(root)->layoutSubtreeIfNeeded();
    EXPECT_EQ(LayoutView::of(root)->frame().size(), QSizeF(400, 196));
    for (size_t i = 0; i < rows.size(); ++i) {
        ASSERT_TRUE(labels[i] && recorders[i]) << i;
        EXPECT_EQ(labels[i]->stringValue(), titles[i]);
        EXPECT_EQ(pane.shorcutsList[i].first, titles[i]);
        EXPECT_EQ(recorders[i]->recorderSize(), ControlSize::small);
        const QRect frame(recorders[i]->mapTo(root, QPoint(0, 0)), recorders[i]->size());
        // Rows are 28 high, so row 1 has its recorder at y = 33 and seven rows make the height of
        // 196. The recorder starts 8 to the right of the label's end at 200.
        EXPECT_EQ(frame, QRect(208, 28 * int(i) + 5, 150, 20)) << i;
        EXPECT_EQ(labels[i]->geometry().right() + 1, 200) << i;
    }
    EXPECT_EQ(recorders[0]->keyCombo(), kOptionCommandB);
    EXPECT_EQ(recorders[1]->keyCombo(), std::nullopt);
}

TEST_F(ShortcutsPaneTest, ACombinationHeldByAnotherRowIsRefused) {
    // Row 0 holds this combination by default, so row 1 must refuse it.
    record(1, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(beeps, 1);
    EXPECT_TRUE(recorders[1]->isRecording().value());
    // A refusal leaves the recording open, so it is ended by hand before another row records.
    recorders[1]->endRecordingSession(std::nullopt);

    // A row may record its own present combination again: the beep count stays at 1.
    record(0, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(model.bringToFrontKeyCombo->value(), kOptionCommandB);

    // Deleting stores the text "null" and frees the combination, so row 1 can now take it.
    recorders[0]->deleteShortcut();
    EXPECT_EQ(defaults.string("bringToFrontKeyCombo"), "null");
    record(1, Qt::Key_B, Qt::ControlModifier | Qt::AltModifier);
    EXPECT_EQ(beeps, 1);
    EXPECT_EQ(defaults.string("takeABreakNowKeyCombo"), R"({"carbonKeyCode":11,"carbonModifiers":2304})");
}

TEST_F(ShortcutsPaneTest, RecordingStoresTheSettingAndTheRecorderFollowsIt) {
    record(6, Qt::Key_F7, Qt::NoModifier);
    EXPECT_EQ(defaults.string("disableOstrelFor2HoursKeyCombo"),
              R"({"carbonKeyCode":98,"carbonModifiers":0})");
    EXPECT_EQ(model.disableOstrelFor2HoursKeyCombo->value(), KeyCombo(Key::f7, Flags()));

    model.endBreakKeyCombo->setValue(KeyCombo(Key::e, Flags(Flags::kControl | Flags::kOption)));
    EXPECT_EQ(recorders[3]->keyCombo(), KeyCombo(Key::e, Flags(Flags::kControl | Flags::kOption)));
}

} // namespace

namespace {

// The preferences window puts the page into its shortcuts container, a plain
// box layout; the rows must still be laid out by their constraints.
TEST_F(ShortcutsPaneTest, RowsAreLaidOutInsideABoxLayoutContainer) {
    QWidget container;
    auto* layout = new QVBoxLayout(&container);
    layout->addWidget(pane.view());
    container.show();
    // Showing the container leaves layout work in the event queue; it has to run before sizes are
    // read.
    QCoreApplication::processEvents();
    EXPECT_EQ(pane.view()->size(), QSize(400, 196));
    const QPoint origin = recorders[6]->mapTo(pane.view(), QPoint(0, 0));
    EXPECT_EQ(QRect(origin, recorders[6]->QWidget::size()), QRect(208, 28 * 6 + 5, 150, 20));
}

} // namespace
