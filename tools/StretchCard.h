#pragma once

#include <QImage>
#include <QJsonObject>

// One stretch as the break content shows it: a 580 × 423 card with the body
// area, the stretch's name, the illustration on the left and the numbered
// steps (with hold times or repetitions) and a caution on the right.
class StretchCard {
public:
    static constexpr int width = 580;
    static constexpr int height = 423;

    explicit StretchCard(const QJsonObject& stretch)
        : m_stretch(stretch) {}

    QImage render() const;
    // Whether every line of text fitted into its column in the last render.
    bool textFits() const { return m_textFits; }

private:
    QJsonObject m_stretch;
    mutable bool m_textFits = true;
};
