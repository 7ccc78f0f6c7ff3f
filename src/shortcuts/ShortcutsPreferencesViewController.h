#pragma once

#include "shortcuts/DataModel.h"

#include "foundation/NiblessViewController.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

// The shortcuts page of the preferences window: one row per global hot key,
// each with its title and a small key-combination recorder bound to the row's
// setting. A recorded shortcut is stored at once; a combination another row
// holds is refused. The plain constructor builds the page; the preferences
// window adds `view()` to its shortcuts container.
class ShortcutsPreferencesViewController : public NiblessViewController {
public:
    using Row = std::pair<std::string, std::shared_ptr<DataModel::Setting>>;

    explicit ShortcutsPreferencesViewController(DataModel& model = DataModel::shared());

    // Makes the page once; later calls do nothing.
    void build() override;

    // The rows in display order.
    std::vector<Row> shorcutsList;
};
