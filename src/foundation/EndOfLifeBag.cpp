#include "foundation/EndOfLifeBag.h"

#include "platform/core/Log.h"

EndOfLifeBag::~EndOfLifeBag() {
    // The quoted form of the line, as a debug print writes a text.
    debugPrint("\"disposing of end of life bag\"");
    if (!m_closures)
        return;
    for (const auto& closure : *m_closures)
        closure();
}

void EndOfLifeBag::add(std::function<void()> closure) {
    if (!m_closures)
        m_closures.emplace();
    m_closures->push_back(std::move(closure));
}
