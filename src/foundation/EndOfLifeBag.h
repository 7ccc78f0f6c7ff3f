#pragma once

#include <functional>
#include <optional>
#include <vector>

// Steps to run at the end of something's life. When the bag is destroyed it
// writes the debug line "disposing of end of life bag" and then runs its
// closures once each, in the order added.
class EndOfLifeBag {
public:
    EndOfLifeBag() = default;
    virtual ~EndOfLifeBag();

    EndOfLifeBag(const EndOfLifeBag&) = delete;
    EndOfLifeBag& operator=(const EndOfLifeBag&) = delete;

    virtual void add(std::function<void()> closure);

    // Absent until the first add.
    const std::optional<std::vector<std::function<void()>>>& closures() const { return m_closures; }

private:
    std::optional<std::vector<std::function<void()>>> m_closures;
};
