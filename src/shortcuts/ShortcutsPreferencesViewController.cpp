/*
 * Builds a page of titled recorder rows from a list that pairs each title with its setting. The
 * constructor fills the list and then builds the page, as the layout and the duplicate check both
 * work from it. Each recorder is bound to its setting and gets a handler that compares a candidate
 * with the other rows' current values.
 */
#include "shortcuts/ShortcutsPreferencesViewController.h"

#include "shortcuts/KeyComboRecorderView.h"

#include "toolkit/BricksFactory.h"
#include "toolkit/LayoutConstraintMakerWithRelation.h"
#include "toolkit/TextFieldSizes.h"
#include "toolkit/ViewConstraints.h"
#include "toolkit/Wall.h"

#include <QPointer>

namespace {

constexpr double kWidth = 400;
// Rows start 28 apart but are 30 high, so neighbours overlap by 2.
constexpr double kRowPitch = 28;
constexpr double kRowHeight = 30;
// Sets the page's height, 7 * 28 = 196, and has to match the number of entries in shorcutsList.
constexpr int kRowCount = 7;

using Direction = SmartLayoutDirectionsType;

} // namespace

ShortcutsPreferencesViewController::ShortcutsPreferencesViewController(DataModel& model)
    : shorcutsList{
          {"Bring Ostrel To Front:", model.bringToFrontKeyCombo},
          {"Take a Break Now:", model.takeABreakNowKeyCombo},
          {"Skip This Break:", model.skipThisBreakKeyCombo},
          {"End Break:", model.endBreakKeyCombo},
          {"Delay Break by 1 Minute:", model.delayBreakFor1MinuteKeyCombo},
          {"Delay Break by 5 Minutes:", model.delayBreakFor5MinutesKeyCombo},
          {"Disable Ostrel for 2 Hours:", model.disableOstrelFor2HoursKeyCombo},
      } {
    // Called from the constructor, so this class's own build runs even if a derived class
    // overrides it.
    build();
}

void ShortcutsPreferencesViewController::build() {
    if (view())
        return;
    auto* root = new Wall;
    setView(root);
    applyConstraints(root,
                     [](LayoutConstraintMaker& make) { make.width(kWidth).height(kRowCount * kRowPitch); });

    for (size_t i = 0; i < shorcutsList.size(); ++i) {
        const auto& [title, setting] = shorcutsList[i];
        // The row's offset follows from its index: the third row, with i = 2, starts at 56.
        Wall* row = root->factory().wall(QSizeF(kWidth, kRowHeight), [i](LayoutConstraintMaker& make) {
            make.container().pin(Direction::top, kRowPitch * double(i)).pin(Direction::left);
        });
        // The title's right edge lies 200 from the row's left and the recorder starts at 208, so
        // titles of any length end 8 before their recorder.
        TextFieldSizes::small(row->factory().label(title, [](LayoutConstraintMaker& make) {
            make.container()
                .pin(LayoutAttribute::right, LayoutAttribute::left, 200)
                .pin(LayoutAttribute::centerY, LayoutAttribute::centerY);
        }));
        auto* recorder = KeyComboRecorderView::keyComboRecorder(
            row->factory(), ControlSize::small, [](LayoutConstraintMaker& make) {
                make.container()
                    .pin(LayoutAttribute::centerY, LayoutAttribute::centerY)
                    .pin(LayoutAttribute::left, LayoutAttribute::left, 208);
            });
        recorder->bind(setting)->activate();

        // A combination another row holds is refused; the settings are read
        // anew each time, so one a row gives up is free at once. The check
        // keeps its own list of the rows, as the page may outlive this controller.
        QPointer<KeyComboRecorderView> self = recorder;
        // Storage keys identify the settings, so the handler can recognise its own row in the
        // copied list.
        const std::string ownKey = setting->storageKey();
        recorder->keyComboValidClientHandler = [rows = shorcutsList, self,
                                                ownKey](const KeyCombo& candidate) {
            // Recording the combination the row already shows is accepted without looking at the
            // others.
            if (self && self->keyCombo() == candidate)
                return true;
            for (const auto& [otherTitle, other] : rows) {
                if (other->storageKey() == ownKey)
                    continue;
                // An unset setting has no value and so equals no candidate. If End Break holds X,
                // recording X for Skip This Break returns false here.
                if (other->value() == candidate)
                    return false;
            }
            return true;
        };
    }
}
