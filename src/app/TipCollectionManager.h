#pragma once

#include "app/WebPageCollectionManager.h"

class Bundle;

// The tip pages. An entry "posture" is the bundle page tips/posture.html; the
// items are file addresses of those pages.
class TipCollectionManager : public WebPageCollectionManager {
public:
    // Reads the index "TipCollectionManager.plist" of the bundle; stops the
    // program when it cannot be read.
    explicit TipCollectionManager(Defaults* defaults = nullptr, const Bundle* bundle = nullptr);

    std::string getDefaultsKey() const override;

    // The file address of the entry's page; none when the page is missing.
    std::optional<std::string> urlAtIndex(int32_t entry) const;
    std::optional<std::string> nextItem() override;
    std::optional<std::string> previousItem() override;

private:
    const Bundle& bundle() const;

    const Bundle* m_bundle = nullptr;
};
