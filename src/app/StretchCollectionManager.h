#pragma once

#include "app/WebPageCollectionManager.h"

class Bundle;

// The stretch illustrations. An entry "Neck" is the bundle image "homeNeck";
// the items are relative addresses whose path is that image name.
class StretchCollectionManager : public WebPageCollectionManager {
public:
    // Reads the index "StretchCollectionManager.plist" of the bundle; stops the
    // program when it cannot be read.
    explicit StretchCollectionManager(Defaults* defaults = nullptr, const Bundle* bundle = nullptr);

    std::string getDefaultsKey() const override;

    std::string urlAtIndex(int32_t entry) const;
    std::optional<std::string> nextItem() override;
    std::optional<std::string> previousItem() override;
};
