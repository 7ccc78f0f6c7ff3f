/*
 * Keeps UTF-8 text together with colour runs measured in characters, not bytes. Changes to the
 * runs split or shift them first and then let merge join equal neighbours, so the runs stay
 * ordered, without gaps, and as few as possible. Empty text has no runs at all.
 */
#include "platform/core/AttributedString.h"

#include "platform/core/TickPath.h"

#include <algorithm>

namespace {

size_t countCharacters(const std::string& text) {
    // Every byte that is not a UTF-8 continuation byte starts a character.
    return std::count_if(text.begin(), text.end(),
                         [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; });
}

} // namespace

OSTREL_TICK_PATH AttributedString::AttributedString(std::string text)
    : m_string(std::move(text))
    , m_length(countCharacters(m_string)) {
    if (m_length > 0)
        m_runs.push_back({0, m_length, std::nullopt});
}

OSTREL_TICK_PATH void AttributedString::setColor(size_t start, size_t length, const Color& color) {
    if (start >= m_length || length == 0)
        return;
    // Clipping the length before adding keeps the sum from wrapping: start 2 with the largest
    // size_t in 10 characters ends at 10.
    size_t end = std::min(m_length, start + std::min(length, m_length - start));
    if (start == 0 && end == m_length) {
        // The whole text: one run, in the place of the old ones.
        m_runs.resize(1);
        m_runs.front() = {0, m_length, color};
        return;
    }
    std::vector<Run> runs;
    for (const Run& run : m_runs) {
        size_t runEnd = run.start + run.length;
        if (runEnd <= start || run.start >= end) {
            runs.push_back(run);
            continue;
        }
        // A run is cut into up to three pieces: colouring 4 characters from 3 in a run of 0 to 10
        // leaves 0 to 3, 3 to 7 and 7 to 10.
        if (run.start < start)
            runs.push_back({run.start, start - run.start, run.color});
        size_t overlapStart = std::max(run.start, start);
        size_t overlapEnd = std::min(runEnd, end);
        runs.push_back({overlapStart, overlapEnd - overlapStart, color});
        if (runEnd > end)
            runs.push_back({end, runEnd - end, run.color});
    }
    m_runs = std::move(runs);
    merge();
}

void AttributedString::append(const AttributedString& other) {
    for (Run run : other.m_runs) {
        // Shifts by the old length, so m_length may grow only after the loop.
        run.start += m_length;
        m_runs.push_back(run);
    }
    m_string += other.m_string;
    m_length += other.m_length;
    merge();
}

void AttributedString::merge() {
    std::vector<Run> merged;
    for (const Run& run : m_runs) {
        // Extending the length is enough because neighbouring runs touch. Two uncoloured runs
        // compare equal and join too.
        if (!merged.empty() && merged.back().color == run.color)
            merged.back().length += run.length;
        else
            merged.push_back(run);
    }
    m_runs = std::move(merged);
}
